// The functions of the "ZnSharedData.dll" stand-in, as its callers see them. Tests
// resolve them with dlsym and use these declarations for the pointer types.
#pragma once
#include <cstdint>
#include <string>

// The stand-in is built with hidden visibility; these are all it exports.
#define ZN_SHARED_DATA_API __attribute__((visibility("default")))

extern "C" {
ZN_SHARED_DATA_API int GetCurrModulDir(std::wstring* folder);
ZN_SHARED_DATA_API int WriteLog(int level, const wchar_t* source, const wchar_t* text);
ZN_SHARED_DATA_API int znWrite(int mode, uint32_t vi, const char* command, int length);
ZN_SHARED_DATA_API int znRead(int mode, uint32_t vi, const char* query, int queryLength, char* reply, int* replyLength);
ZN_SHARED_DATA_API int znReadData(uint32_t vi, int mode, int count, void* buffer, int* countRead);
ZN_SHARED_DATA_API int32_t znRand_l(int32_t low, int32_t high);
ZN_SHARED_DATA_API double znRand_d(double low, double high);
ZN_SHARED_DATA_API int IsNumericString(const char* text);
ZN_SHARED_DATA_API int GetFacSN(uint32_t vi, char* text);
ZN_SHARED_DATA_API int GetFacMac(uint32_t vi, char* text);
ZN_SHARED_DATA_API int GetChanFacSN(uint32_t vi, char* text);
ZN_SHARED_DATA_API int GetChanId(uint32_t vi, char* text);
}

namespace znsim::shared_data {
inline constexpr int kDefaultReplyCapacity = 256;  // znRead without a reply length
inline constexpr size_t kFactoryTextSize = 64;     // GetFacSN, GetFacMac, GetChanFacSN
inline constexpr size_t kChanIdSize = 256;         // GetChanId
}  // namespace znsim::shared_data
