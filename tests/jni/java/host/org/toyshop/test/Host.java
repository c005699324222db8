package org.toyshop.test;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/** What the host classes were asked, and what they answer: shared by every host class. */
public final class Host {
  private static final List<String> calls = new ArrayList<>();
  private static final List<String> threads = new ArrayList<>();
  private static final Map<String, String> answers = new HashMap<>();
  private static final Set<String> throwing = new HashSet<>();

  private Host() {}

  /** From now on string method {@code method} answers {@code text} (null: a null string). */
  public static synchronized void answer(String method, String text) {
    answers.put(method, text);
  }

  /** From now on {@code method} throws after recording its call. */
  public static synchronized void throwFrom(String method) {
    throwing.add(method);
  }

  public static synchronized void reset() {
    calls.clear();
    threads.clear();
    answers.clear();
    throwing.clear();
  }

  /** "Class.method arg arg ...", in call order. */
  public static synchronized List<String> calls() {
    return new ArrayList<>(calls);
  }

  /** The name of the thread each call came on, in call order. */
  public static synchronized List<String> threads() {
    return new ArrayList<>(threads);
  }

  public static synchronized void call(String owner, String method, int... args) {
    StringBuilder line = new StringBuilder(owner).append('.').append(method);
    for (int a : args) line.append(' ').append(a);
    calls.add(line.toString());
    threads.add(Thread.currentThread().getName());
    if (throwing.contains(method)) throw new IllegalStateException(method + " fails on purpose");
  }

  public static synchronized String query(String owner, String method) {
    call(owner, method);
    return answers.get(method);
  }
}
