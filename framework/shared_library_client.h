// Bindings to "ZnSharedData.dll", the test system's shared library. One module handle
// per library; every binding looks its function up by name at each call.
#pragma once
#include <stdexcept>
#include <string>
#include "platform/win_types.h"
#include "zn/types.h"

namespace zn {

inline constexpr const char* kSharedNotLoaded = "Shared library hasn't been initialized yet.";

// Raised by every binding while the shared library is not loaded; the exports catch it.
class SharedLibraryError : public std::runtime_error {
 public:
  SharedLibraryError() : std::runtime_error(kSharedNotLoaded) {}
};

// Loads "ZnSharedData.dll" by its plain name; -208 when it cannot be loaded, else 0.
int32_t LoadSharedLibrary();
HMODULE SharedLibraryHandle();

// The function of that name, or null when the library lacks it. Throws when the
// library is not loaded. For callers that look a function up themselves.
void* SharedLookup(const char* name);
template <typename Fn>
Fn SharedFunction(const char* name) {
  return reinterpret_cast<Fn>(SharedLookup(name));
}

// GetCurrModulDir into folder; its result, 0 (folder unchanged) when missing.
int QueryModuleDir(std::wstring* folder);
// GetCurrModulDir into a buffer of MAX_PATH wide characters; always 0. The buffer is
// left as it was when the function is missing or the folder does not fit.
int CopyModuleDir(wchar_t* buffer);
// The module folder from GetCurrModulDir, empty when the function is missing.
std::wstring ModuleDirOrEmpty();

// WriteLog with level 1 and the source "ZN4K"; -212 when WriteLog is missing.
int WriteLogText(const wchar_t* text);
// WriteLog with the given level and source; the text is passed as it is.
int WriteLogLine(int level, const wchar_t* source, const wchar_t* text);
// printf-style text (MSVC rules) to WriteLog; -212 without formatting when missing.
int WriteLogFormat(int level, const wchar_t* source, const wchar_t* format, ...);
int WriteLogFormatFixedSource(int level, const wchar_t* format, ...);

int SharedWrite(ViSession vi, const char* command, int length);
int SharedRead(ViSession vi, const char* query, int queryLength, char* reply, int* replyLength);
int SharedReadData(ViSession vi, int count, void* buffer, int* countRead);

int32_t RandomLong();                         // znRand_l(0, 1); 0 when missing
double RandomDouble(double low, double high);  // znRand_d; 0.0 when missing
int SharedIsNumericString(const char* text);   // 0 when missing

int SharedGetFacSN(ViSession vi, char* text);
int SharedGetFacMac(ViSession vi, char* text);
int SharedGetChanFacSN(ViSession vi, char* text);
int SharedGetChanId(ViSession vi, char* text);  // text holds 256 bytes

}  // namespace zn
