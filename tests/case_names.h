// Names for the cases of a parameterised suite, so that ctest -N and the tests' own output list
// each case by what it is rather than by its number.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace case_names {

// `text` as a test name: each run of characters other than letters and digits becomes one
// underscore, and none is left at either end.
inline std::string identifier(const std::string& text) {
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// A case named as its suite prints it (the case's PrintTo or operator<<).
struct AsPrinted {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return identifier(::testing::PrintToString(info.param));
  }
};

}  // namespace case_names
