#include "host/journal_print.h"

#include "host/text_codec.h"

namespace zn::host {

namespace {

size_t g_dataLimit = std::string::npos;

std::string ShownData(const std::string& data) {
  if (data.size() <= g_dataLimit) return EscapeBytes(data);
  return EscapeBytes(data.substr(0, g_dataLimit)) + "...(" + std::to_string(data.size() - g_dataLimit) + " more bytes)";
}

}  // namespace

void SetJournalDataLimit(size_t limit) { g_dataLimit = limit; }

std::string FormatJournalEntry(const znsim::JournalEntry& e) {
  std::string line = "  [" + std::to_string(e.seq) + "] " + znsim::RoadName(e.road) + " " + e.module + " " +
                     e.function + " vi=" + std::to_string(e.session) + " ";
  if (!e.args.empty()) line += e.args + " ";
  line += "len=" + std::to_string(e.length) + " status=" + std::to_string(e.status) +
          " lock=" + std::to_string(e.lockDepth) + " data=\"" + ShownData(e.data) + "\"";
  return line;
}

void PrintJournal(const std::vector<znsim::JournalEntry>& entries, std::FILE* out) {
  for (const auto& e : entries) {
    const std::string line = FormatJournalEntry(e) + "\n";
    std::fputs(line.c_str(), out);
  }
}

}  // namespace zn::host
