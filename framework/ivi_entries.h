// The twelve IVI-C inherent entry points a concrete wrapper resolves from its driver.
#pragma once
#include "zn/types.h"

namespace zn {

using ViConstString = const char*;
using ViString = char*;

// Every pointer starts null, so an entry the driver lacks can be told from a resolved one and must
// be tested before the call.
struct IviDriverEntries {
  // On success, vi receives the session that the other entries take as their first argument, until
  // lpfClose ends it.
  ViStatus (*lpfInitWithOptions)(ViConstString resource, ViBoolean idQuery, ViBoolean reset,
                                 ViConstString options, ViSession* vi) = nullptr;
  ViStatus (*lpfClose)(ViSession vi) = nullptr;
  ViStatus (*lpfSetAttributeViString)(ViSession, ViConstString channel, ViAttr, ViConstString) = nullptr;
  // The size counts the terminating null, so a 16-character value needs a size of 17.
  ViStatus (*lpfGetAttributeViString)(ViSession, ViConstString channel, ViAttr, ViInt32 size,
                                      char* value) = nullptr;
  ViStatus (*lpfGetAttributeViSession)(ViSession, ViConstString channel, ViAttr, ViSession*) = nullptr;
  ViStatus (*lpfSetAttributeViInt32)(ViSession, ViConstString channel, ViAttr, ViInt32) = nullptr;
  ViStatus (*lpfGetAttributeViInt32)(ViSession, ViConstString channel, ViAttr, ViInt32*) = nullptr;
  ViStatus (*lpfSetAttributeViReal64)(ViSession, ViConstString channel, ViAttr, ViReal64) = nullptr;
  ViStatus (*lpfGetAttributeViReal64)(ViSession, ViConstString channel, ViAttr, ViReal64*) = nullptr;
  ViStatus (*lpfSetAttributeViBoolean)(ViSession, ViConstString channel, ViAttr, ViBoolean) = nullptr;
  ViStatus (*lpfGetAttributeViBoolean)(ViSession, ViConstString channel, ViAttr, ViBoolean*) = nullptr;
  // No buffer size is passed, so the caller must provide enough room: IVI-C expects at least 256
  // characters.
  ViStatus (*lpfErrorQuery)(ViSession, ViInt32* code, char* message) = nullptr;
};

}  // namespace zn
