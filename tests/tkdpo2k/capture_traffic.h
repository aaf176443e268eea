// The traffic every screen capture begins with, and what the serial binary mode sends
// around the transfer.
#pragma once
#include "tkdpo2k/tk_fixture.h"

namespace tktest {

inline const Strings kCaptureSequence = {
    "znWrite HEAD OFF\n",           "znRead SAVe:IMAGe:FILEFormat?\n", "znRead HARDCopy:LAYout?\n",
    "znWrite SAV:IMAG:FILEF BMP\n", "znWrite HARDC:LAY PORTRait\n",    "znWrite HARDC START\n",
};

// How they go: every text with the length 0, the two queries without a reply-length
// variable.
inline const Strings kCaptureArgs = {
    "znWrite mode=1 length=0", "znRead mode=1 queryLength=0 capacity=null", "znRead mode=1 queryLength=0 capacity=null",
    "znWrite mode=1 length=0", "znWrite mode=1 length=0",                   "znWrite mode=1 length=0",
};

// SetSerialBinaryMode on a LAN session: the interface is asked for and nothing set.
inline const Strings kLanMode = {"GetAttributeViSession name=null attr=1050322", "viGetAttribute attr=0x3FFF0171 value=6"};
// On a serial session: no end character and no termination for the transfer, then back.
inline const Strings kSerialBinary = {"GetAttributeViSession name=null attr=1050322",
                                      "viGetAttribute attr=0x3FFF0171 value=4", "viSetAttribute attr=0x3FFF00B3 value=0",
                                      "viSetAttribute attr=0x3FFF0038 value=0"};
inline const Strings kSerialText = {"GetAttributeViSession name=null attr=1050322",
                                    "viGetAttribute attr=0x3FFF0171 value=4", "viSetAttribute attr=0x3FFF00B3 value=2",
                                    "viSetAttribute attr=0x3FFF0038 value=1"};

// The reads of a whole bitmap on a network link: both headers, then the pixels in reads
// of at most 32768 bytes.
inline Strings BitmapReads(int64_t pixels) {
  Strings out = {"znReadData count=14", "znReadData count=40"};
  for (int64_t left = pixels; left > 0; left -= 32768)
    out.push_back("znReadData count=" + std::to_string(left < 32768 ? left : 32768));
  return out;
}

inline Strings Join(std::initializer_list<Strings> parts) {
  Strings out;
  for (const Strings& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace tktest
