// The one pattern of every call into the host: look the static method up by class, name and
// signature, and skip the call when the host does not have it.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace host_calls {

inline void callVoid(const char* className, const char* method, const char* signature,
                     const std::vector<int>& args = {}) {
  engine::HostBridge& host = engine::host();
  if (auto found = host.findStaticMethod(className, method, signature)) {
    host.callStaticVoid(*found, args);
  }
}

// A method the host does not have answers the empty text, like a null string would.
inline std::string callString(const char* className, const char* method, const char* signature) {
  engine::HostBridge& host = engine::host();
  if (auto found = host.findStaticMethod(className, method, signature)) {
    return host.callStaticString(*found, {});
  }
  return {};
}

}  // namespace host_calls
