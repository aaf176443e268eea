/*
 * Loads ZnSharedData.dll and passes logging, instrument I/O, random numbers and factory data on to
 * its functions, which are looked up by name at each call. LoadSharedLibrary must run first,
 * because a lookup without the library throws SharedLibraryError, and the wrappers here let it
 * through. When the library is loaded but lacks a function, the wrapper returns a fallback
 * instead: a status code, zero or an empty folder.
 */
#include "framework/shared_library_client.h"

#include <cstdarg>
#include "platform/format.h"
#include "platform/module_loader.h"
#include "platform/text.h"

namespace zn {
namespace {

// Written once at start-up, read by every binding; nothing unloads the library.
HMODULE g_shared = nullptr;

using GetCurrModulDirFn = int (*)(std::wstring*);
using WriteLogFn = int (*)(int, const wchar_t*, const wchar_t*);
using ZnWriteFn = int (*)(int, ViSession, const char*, int);
using ZnReadFn = int (*)(int, ViSession, const char*, int, char*, int*);
using ZnReadDataFn = int (*)(ViSession, int, int, void*, int*);
using ZnRandLFn = int32_t (*)(int32_t, int32_t);
using ZnRandDFn = double (*)(double, double);
using IsNumericFn = int (*)(const char*);
using FactoryTextFn = int (*)(ViSession, char*);

// Serves the four factory queries, which differ only in the function name. No buffer size is
// passed, so the caller must make text large enough for whatever the library writes.
int CallFactoryText(const char* name, ViSession vi, char* text) {
  auto fn = SharedFunction<FactoryTextFn>(name);
  return fn ? fn(vi, text) : StatusNoSharedFunction;
}

// Looks up the function before formatting, so no text is built when there is nowhere to send it.
// The caller keeps ownership of args and must call va_end.
int VWriteLog(int level, const wchar_t* source, const wchar_t* format, va_list args) {
  auto fn = SharedFunction<WriteLogFn>("WriteLog");
  if (!fn) return StatusNoSharedFunction;
  const std::wstring text = VFormatW(format, args);
  return fn(level, source, text.c_str());
}

}  // namespace

// A failed load is reported by status, not thrown; the exception comes at the first lookup.
int32_t LoadSharedLibrary() {
  g_shared = nullptr;
  g_shared = LoadLibraryW(L"ZnSharedData.dll");
  return g_shared ? StatusSuccess : StatusNoSharedLibrary;
}

HMODULE SharedLibraryHandle() { return g_shared; }

// Keeps two failures apart: a missing library throws, while a missing name returns null for the
// caller to handle.
void* SharedLookup(const char* name) {
  if (!g_shared) throw SharedLibraryError();
  return GetProcAddress(g_shared, name);
}

int QueryModuleDir(std::wstring* folder) {
  auto fn = SharedFunction<GetCurrModulDirFn>("GetCurrModulDir");
  return fn ? fn(folder) : 0;
}

// The result is 0 on every path and says nothing about success. A caller that needs to know must
// set the buffer beforehand and see whether it changed. The strict size test leaves room for the
// terminator.
int CopyModuleDir(wchar_t* buffer) {
  auto fn = SharedFunction<GetCurrModulDirFn>("GetCurrModulDir");
  if (!fn || !buffer) return 0;
  std::wstring folder;
  fn(&folder);
  // A folder cut to fit would name another place: leave the buffer as it was.
  if (folder.size() < static_cast<size_t>(MAX_PATH)) CopyTruncated(buffer, MAX_PATH, folder);
  return 0;
}

// Has no length limit, unlike CopyModuleDir, so callers check the finished path themselves, as
// LoadExtendedLib does. Empty means the function is missing or gave no folder.
std::wstring ModuleDirOrEmpty() {
  std::wstring folder;
  auto fn = SharedFunction<GetCurrModulDirFn>("GetCurrModulDir");
  if (fn) fn(&folder);
  return folder;
}

int WriteLogText(const wchar_t* text) { return WriteLogLine(1, L"ZN4K", text); }

int WriteLogLine(int level, const wchar_t* source, const wchar_t* text) {
  auto fn = SharedFunction<WriteLogFn>("WriteLog");
  return fn ? fn(level, source, text) : StatusNoSharedFunction;
}

// The result is held in a variable so that va_end can run before the return.
int WriteLogFormat(int level, const wchar_t* source, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = VWriteLog(level, source, format, args);
  va_end(args);
  return result;
}

int WriteLogFormatFixedSource(int level, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = VWriteLog(level, L"ZN4K", format, args);
  va_end(args);
  return result;
}

int SharedWrite(ViSession vi, const char* command, int length) {
  auto fn = SharedFunction<ZnWriteFn>("znWrite");
  return fn ? fn(1, vi, command, length) : StatusNoSharedFunction;
}

int SharedRead(ViSession vi, const char* query, int queryLength, char* reply, int* replyLength) {
  auto fn = SharedFunction<ZnReadFn>("znRead");
  return fn ? fn(1, vi, query, queryLength, reply, replyLength) : StatusNoSharedFunction;
}

int SharedReadData(ViSession vi, int count, void* buffer, int* countRead) {
  auto fn = SharedFunction<ZnReadDataFn>("znReadData");
  return fn ? fn(vi, 0, count, buffer, countRead) : StatusNoSharedFunction;
}

// Passes the fixed arguments 0 and 1. A result of 0 is also the fallback for a missing function,
// so it cannot serve as an error sign.
int32_t RandomLong() {
  auto fn = SharedFunction<ZnRandLFn>("znRand_l");
  return fn ? fn(0, 1) : 0;
}

// The fallback ignores the arguments: with low 5 and high 10, a missing function still gives 0.0.
double RandomDouble(double low, double high) {
  auto fn = SharedFunction<ZnRandDFn>("znRand_d");
  return fn ? fn(low, high) : 0.0;
}

// A missing function gives the same 0 as the library's own zero answer.
int SharedIsNumericString(const char* text) {
  auto fn = SharedFunction<IsNumericFn>("IsNumericString");
  return fn ? fn(text) : 0;
}

int SharedGetFacSN(ViSession vi, char* text) { return CallFactoryText("GetFacSN", vi, text); }
int SharedGetFacMac(ViSession vi, char* text) { return CallFactoryText("GetFacMac", vi, text); }
int SharedGetChanFacSN(ViSession vi, char* text) { return CallFactoryText("GetChanFacSN", vi, text); }
int SharedGetChanId(ViSession vi, char* text) { return CallFactoryText("GetChanId", vi, text); }

}  // namespace zn
