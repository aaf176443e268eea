#include "wrappers/km1800/trace_text.h"

#include <cstring>
#include <string>

#include "platform/number_list.h"
#include "wrappers/km1800/number_scan.h"

namespace zn::km1800 {

namespace {

// Calls each for every piece between commas that is not empty.
template <typename Each>
void ForEachPiece(std::string_view text, Each each) {
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    if (!BlankPiece(piece)) each(piece);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

void AppendTraceSamples(std::string_view text, int feed, CSampleArray& volt, CSampleArray& curr, size_t kept) {
  switch (feed) {
    case kFeedVoltage:
      ForEachPiece(text, [&](std::string_view piece) { volt.Append(NumberOrZero(piece)); });
      break;
    case kFeedCurrent:
      ForEachPiece(text, [&](std::string_view piece) { curr.Append(NumberOrZero(piece)); });
      break;
    case kFeedBoth:
      ForEachPiece(text, [&](std::string_view piece) {
        const char* p = piece.data();
        const char* end = p + piece.size();
        float v = 0, c = 0;
        if (ScanFloat(p, end, v) && ScanFloat(p, end, c)) {
          volt.Append(v);
          curr.Append(c);
        }
      });
      break;
    default:
      break;  // the feed is not known: nothing to append
  }
  for (CSampleArray* samples : {&volt, &curr})
    if (samples->Count() > kept) samples->RemoveOldest(samples->Count() - kept);
}

void HandOutTraceLists(const char* text, int feed, CapacityBuffer& volt, CapacityBuffer& curr) {
  if (feed == kFeedVoltage || feed == kFeedCurrent) {
    std::string list(text);
    for (char& c : list)
      if (c == ',') c = ';';
    (feed == kFeedVoltage ? volt : curr).WriteList(list, ';');
  } else if (feed == kFeedBoth) {
    // "%.5f" values with ';' between them, each whole or the list ends.
    constexpr FloatFormat kFixed5{'f', 5};
    NumberList volts(volt.StartList(), volt.Room(), kFixed5, ';', NumberList::Separators::kBetween);
    NumberList currents(curr.StartList(), curr.Room(), kFixed5, ';', NumberList::Separators::kBetween);
    const char* p = text;
    const char* end = p + std::strlen(p);
    while (p < end) {
      const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
      const char* tokenEnd = comma ? comma : end;
      if (tokenEnd > p) {
        float v = 0, c = 0;
        const char* q = p;
        if (ScanFloat(q, tokenEnd, v)) ScanFloat(q, tokenEnd, c);
        volts.Add(v);
        currents.Add(c);
      }
      p = comma ? comma + 1 : end;
    }
  }
}

}  // namespace zn::km1800
