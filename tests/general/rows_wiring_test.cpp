// Every row of the three class tables, through its export: with the key defined in the
// row's own section the operation writes (or queries) that entry; defined only in the
// other section it answers 500 and sends nothing. A row wired to another key, to the
// other section or to a missing override shows here.
#include <set>

#include "general/general_fixture.h"
#include "general/row_call.h"
#include "general/class_tables.h"

namespace gentest {
namespace {

struct ClassCase {
  const char* className;
  int kind;
  std::vector<TableRow> rows;
};

const std::vector<ClassCase>& Classes() {
  static const std::vector<ClassCase> classes = {
      {"DMM", 4, kDmmTable},
      {"Load", 2, kLoadTable},
      {"Power", 1, kPowerTable},
  };
  return classes;
}

// Each key as a write entry or a query entry of the class; swapped puts it in the other.
std::string Entries(const std::vector<TableRow>& rows, bool swapped) {
  std::string write = "<Congfiguration>", query = "<Query>";
  for (const TableRow& r : rows) {
    const bool asWrite = (r.kind == 'W') != swapped;
    const std::string name = r.name;
    if (asWrite) write += "<Cmd Entry=\"" + name + "\" WriteFmt=\"" + name + "\" WFmtTypes=\"\"/>";
    else query += "<Cmd Entry=\"" + name + "\" WriteFmt=\"" + name + "?\" WFmtTypes=\"\" ReadFmt=\"%s\" RFmtTypes=\"\"/>";
  }
  return write + "</Congfiguration>" + query + "</Query>";
}

RowCall CallOf(const TableRow& r, int kind) {
  RowCall call;
  call.name = r.name;
  call.codes = r.codes;
  call.kind = kind;
  for (char c : call.codes)
    if (c == 't') call.texts.push_back("ARG");
  call.buffers = DefaultBuffers(call.codes);
  return call;
}

// The rows no export reaches (the in-process tests drive them). The export KorPM_Measure
// is the power meter's: with a load handle it answers -201 (RowsWiring.TheLoadsPowerMeterRow).
const std::set<std::string> kUnexported = {"KorDMM_GetMeasRange", "KorDMM_GetSampleRate", "KorPM_Measure"};

class RowsWiring : public GeneralTest {
 protected:
  bool Exported(const TableRow& r) const {
    if (kUnexported.count(r.name)) return false;
    EXPECT_NE(lib_->Symbol(r.name), nullptr) << r.name;
    return true;
  }
};

TEST_F(RowsWiring, TheLoadsPowerMeterRowHasNoExport) {
  WriteDevice("Dev", DeviceXml("Dev", ClassXml("Load", Entries({{"KorPM_Measure", 'Q', "to", 1}}, false))));
  CObject* load = Objects(L"Dev").at(2);
  Open(load);
  char answer[256] = "untouched";
  EXPECT_EQ(Export<int (*)(CObject*, const char*, char*)>("KorPM_Measure")(load, "VOLT", answer), -201);
  EXPECT_STREQ(answer, "untouched");
  EXPECT_EQ(Traffic(), std::vector<std::string>{});
  for (const char* name : {"KorDMM_GetMeasRange", "KorDMM_GetSampleRate"}) EXPECT_EQ(lib_->Symbol(name), nullptr);
}

TEST_F(RowsWiring, EachRowReachesItsOwnEntry) {
  for (const ClassCase& c : Classes()) {
    SCOPED_TRACE(c.className);
    LoadLibrary();
    WriteDevice("Dev", DeviceXml("Dev", ClassXml(c.className, Entries(c.rows, false))));
    const WrapperObjectMap map = Objects(L"Dev");
    CObject* object = map.at(c.kind);
    Open(object);
    for (const TableRow& r : c.rows) {
      SCOPED_TRACE(r.name);
      if (!Exported(r)) continue;
      if (r.kind == 'Q') znsim::Hub::Get().ScriptReply(kLan, std::string(r.name) + "?", std::string(r.name) + "=ok", 0);
      Mark();
      const RowResult result = CallRow(*lib_, object, CallOf(r, c.kind));
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(LastStatus(object), 0);
      EXPECT_FALSE(result.overrun);
      if (r.kind == 'W') {
        EXPECT_EQ(Traffic(), std::vector<std::string>{"W " + std::string(r.name)});
      } else {
        EXPECT_EQ(Traffic(), (std::vector<std::string>{"W " + std::string(r.name) + "?", "R " + std::string(r.name) + "=ok\n"}));
        // The reply lands in the row's output, whatever the operation's shape.
        bool landed = false;
        for (const std::string& b : result.buffers) landed = landed || b == std::string(r.name) + "=ok";
        EXPECT_TRUE(landed);
      }
    }
  }
}

TEST_F(RowsWiring, AKeyOfTheOtherSectionIsNoEntry) {
  for (const ClassCase& c : Classes()) {
    SCOPED_TRACE(c.className);
    LoadLibrary();
    WriteDevice("Dev", DeviceXml("Dev", ClassXml(c.className, Entries(c.rows, true))));
    const WrapperObjectMap map = Objects(L"Dev");
    CObject* object = map.at(c.kind);
    Open(object);
    for (const TableRow& r : c.rows) {
      SCOPED_TRACE(r.name);
      if (!Exported(r)) continue;
      const RowCall call = CallOf(r, c.kind);
      const RowResult result = CallRow(*lib_, object, call);
      EXPECT_EQ(result.status, 500);
      EXPECT_EQ(LastStatus(object), 500);
      EXPECT_EQ(result.buffers, call.buffers);
    }
    EXPECT_EQ(Traffic(), std::vector<std::string>{});
  }
}

TEST_F(RowsWiring, WithoutDriverOrSessionNothingMoves) {
  for (const ClassCase& c : Classes()) {
    SCOPED_TRACE(c.className);
    LoadLibrary();
    WriteDevice("Dev", DeviceXml("Dev", ClassXml(c.className, Entries(c.rows, false))));
    CObject* object = Objects(L"Dev").at(c.kind);
    for (const TableRow& r : c.rows) {
      if (!Exported(r)) continue;
      const RowCall call = CallOf(r, c.kind);
      const RowResult result = CallRow(*lib_, object, call);
      EXPECT_EQ(result.status, -201) << r.name;
      EXPECT_EQ(result.buffers, call.buffers) << r.name;
    }
    EXPECT_EQ(LastStatus(object), static_cast<int>(0xBFFA0000u));
    EXPECT_EQ(Traffic(true), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace gentest
