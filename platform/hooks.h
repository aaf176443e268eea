// Private to the platform layer: the hooks of a simulation hub loaded in the process.
#pragma once
#include <cstdint>

namespace zn::hooks {

using NowNsFn = int (*)(int64_t* ns);
using SleepMsFn = int (*)(uint32_t ms);
using DebugFn = void (*)(const wchar_t* line);
using DebugWantedFn = int (*)();

struct HubHooks {
  NowNsFn nowNs = nullptr;
  SleepMsFn sleepMs = nullptr;
  DebugFn debug = nullptr;
  DebugWantedFn debugWanted = nullptr;  // optional: 0 while the hub ignores debug lines
};

// The hub's hooks, or null while no hub is loaded. Once found they stay valid: the
// lookup keeps a reference on the hub.
const HubHooks* Hub();

}  // namespace zn::hooks
