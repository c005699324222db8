// The host bridge: static methods of the host's Java side, looked up by class, name and
// signature. Two implementations stand behind it: the in-process host of the simulator and
// tests, and the JNI host on a phone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A method that the host found. Opaque to the game.
struct HostMethod {
  std::string className;
  std::string name;
  std::string signature;
  const void* handle = nullptr;  // the implementation's own (a jmethodID on a phone)
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // The host's environment and activity handles (for the analytics SDK's app object).
  virtual void* environment() = 0;
  virtual void* activity() = 0;
  // Null when the class or method cannot be found; the caller then skips the call.
  virtual std::optional<HostMethod> findStaticMethod(const std::string& className, const std::string& name,
                                                     const std::string& signature) = 0;
  virtual void callStaticVoid(const HostMethod& m, const std::vector<int>& args) = 0;
  // The host's string converted to text; a null string (or a host failure) is the empty text.
  virtual std::string callStaticString(const HostMethod& m, const std::vector<int>& args) = 0;
};

}  // namespace engine
