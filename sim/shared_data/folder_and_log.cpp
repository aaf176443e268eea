// The module folder and the log.
#include "sim/shared_data/call.h"

using namespace znsim;
using namespace znsim::shared_data;

extern "C" int GetCurrModulDir(std::wstring* folder) {
  return Shield(0, [&] {
    JournalEntry e = Entry("GetCurrModulDir");
    if (!folder) return Finish(e, 0);
    if (auto fault = Hub::Get().TakeFault("GetCurrModulDir"); fault && fault->status)
      return Finish(e, *fault->status);
    std::wstring dir = Hub::Get().ModuleDir();
    while (dir.size() > 1 && dir.back() == L'/') dir.pop_back();  // callers append "/name"
    if (dir.empty()) return Finish(e, 0);
    *folder = dir;
    e.data = ToUtf8(dir);
    e.length = static_cast<int64_t>(dir.size());
    return Finish(e, 1);
  });
}

// The text is kept as given: it is never used as a format.
extern "C" int WriteLog(int level, const wchar_t* source, const wchar_t* text) {
  return Shield(0, [&] {
    Hub::Get().RecordLog(level, source, text);
    return 0;
  });
}
