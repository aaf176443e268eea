/*
 * Formats hub journal entries as one line of text each and writes them to a stream.
 */
#include "host/journal_print.h"

#include "host/text_codec.h"

namespace zn::host {

std::string FormatJournalEntry(const znsim::JournalEntry& e) {
  std::string line = "  [" + std::to_string(e.seq) + "] " + znsim::RoadName(e.road) + " " + e.module + " " +
                     e.function + " vi=" + std::to_string(e.session) + " ";
  // Empty arguments are dropped together with their space, so no double blank appears between the
  // vi and len fields.
  if (!e.args.empty()) line += e.args + " ";
  line += "len=" + std::to_string(e.length) + " status=" + std::to_string(e.status) +
          " lock=" + std::to_string(e.lockDepth) + " data=\"" + EscapeBytes(e.data) + "\"";
  return line;
}

void PrintJournal(const std::vector<znsim::JournalEntry>& entries, std::FILE* out) {
  for (const auto& e : entries) {
    const std::string line = FormatJournalEntry(e) + "\n";
    std::fputs(line.c_str(), out);
  }
}

}  // namespace zn::host
