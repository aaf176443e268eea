// Random draws for simulated readings.
#include <charconv>

#include "sim/shared_data/call.h"

using namespace znsim;
using namespace znsim::shared_data;

namespace {

// Shortest round-trip text, the same in every locale.
[[maybe_unused]] std::string Text(double v) {
  // to_chars writes no NUL, so the string is built from the range up to end. The shortest form of
  // a double takes at most 24 characters, as in -1.7976931348623157e+308.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

extern "C" int32_t znRand_l(int32_t low, int32_t high) {
  return Shield(low, [&] {
    int32_t v = Hub::Get().RandomLong(low, high);
    JournalEntry e = Entry("znRand_l");
    e.args = std::to_string(low) + "," + std::to_string(high);
    e.data = std::to_string(v);
    // Finish's status is dropped: the journal shows 0 while the caller gets the drawn value.
    Finish(e, 0);
    return v;
  });
}

extern "C" double znRand_d(double low, double high) {
  return Shield(low, [&] {
    double v = Hub::Get().RandomDouble(low, high);
    JournalEntry e = Entry("znRand_d");
    e.args = Text(low) + "," + Text(high);
    e.data = Text(v);
    Finish(e, 0);
    return v;
  });
}
