#include "general/class_rows.h"

namespace gentest {

namespace {

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else if (c == '<') out += "&lt;";
    else if (c == '\n') out += "&#10;";
    else out += c;
  }
  return out;
}

}  // namespace

void ClassRows::RunCases(const char* className, int kind, const std::vector<RowCase>& cases) {
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string key = c.call.name;
    const std::string entry =
        c.readFmt.empty()
            ? "<Congfiguration><Cmd Entry=\"" + key + "\" WriteFmt=\"" + Escape(c.writeFmt) + "\" WFmtTypes=\"\"/></Congfiguration>"
            : "<Query><Cmd Entry=\"" + key + "\" WriteFmt=\"" + Escape(c.writeFmt) + "\" WFmtTypes=\"\" ReadFmt=\"" +
                  Escape(c.readFmt) + "\" RFmtTypes=\"\"/></Query>";
    znsim::Hub::Get().Reset();
    znsim::Hub::Get().SetModuleDir(folder_->WidePath());
    LoadLibrary();
    WriteDevice("Dev", DeviceXml("Dev", ClassXml(className, entry)));
    CObject* object = Objects(L"Dev").at(kind);
    if (!c.channel.empty()) {
      const std::wstring wide(c.channel.begin(), c.channel.end());
      Export<void (*)(CObject*, const wchar_t*)>("SetChannel")(object, wide.c_str());
    }
    Open(object);
    if (!c.reply.empty() && !c.traffic.empty()) {
      // The reply to the last command written before the read.
      std::string last;
      for (const std::string& t : c.traffic)
        if (t.rfind("W ", 0) == 0) last = t.substr(2);
      znsim::Hub::Get().ScriptReply(kLan, last, c.reply, 0);
    }
    RowCall call = c.call;
    if (call.buffers.empty()) call.buffers = DefaultBuffers(call.codes);
    const RowResult result = CallRow(*lib_, object, call);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(LastStatus(object), c.status);
    EXPECT_EQ(Traffic(), c.traffic);
    EXPECT_EQ(result.buffers, c.buffers.empty() ? call.buffers : c.buffers);
    EXPECT_FALSE(result.overrun);
  }
}

}  // namespace gentest
