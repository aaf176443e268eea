// The three class tables written out here on their own, group by group (W or Q, the
// parameters that are write arguments, the parameter the reply goes into), and checked
// against the library through its exports: every parameter that is a write argument
// reaches the command in its place, and the reply lands in the output parameter. The
// library's rows are data of their own, so a row with the wrong arguments, output or
// section, a row too many or one missing shows here.
#include <map>
#include <set>

#include "general/class_tables.h"
#include "general/general_fixture.h"
#include "general/row_call.h"

namespace gentest {
namespace {

// One call shape shared by several operations. Parameters are counted from 1 and match the
// positions in a row's code string, so the handle and the kind are not among them.
struct Group {
  char kind;
  std::vector<int> writes;  // parameters, in the order the format takes them
  int output;               // 0: none
  std::vector<const char*> names;
};

// A parameter in neither writes nor output must leave no trace. KorDMM_SetMeasRange sends only its
// second parameter, and KorDMM_GetDLogData sends 1 and 2, gets its reply in 4 and leaves 3 alone.
const std::vector<Group> kMeterGroups = {
    {'W', {}, 0, {"KorDMM_StartPkVal", "KorDMM_ClearCapacity", "KorDMM_ClearTrace", "KorDMM_ClearTraceData"}},
    {'W', {1}, 0,
     {"KorDMM_ResetMeasurement", "KorDMM_Remote", "KorDMM_SetAllChannelState", "KorDMM_SetChannelState",
      "KorDMM_SetChannelNum", "KorDMM_SetFunc", "KorDMM_SetAutoRange", "KorDMM_SetSampleRate",
      "KorDMM_SetAverageNumber", "KorDMM_SetOnlineState", "KorDMM_ClearTraceAuto", "KorDMM_SetTraceFilter",
      "KorDMM_SetTraceFeedControl", "KorDMM_SetTraceFeedSelected", "KorDMM_SetTraceDelay", "KorDMM_SetTraceTimer",
      "KorDMM_SetTracePoints", "KorDMM_SendTrigger", "KorDMM_Abort", "KorDMM_SetSamplePoints",
      "KorDMM_SetSamplePointsOffset", "KorDMM_SetSampleInterval", "KorDMM_SetDLogVoltState", "KorDMM_SetDLogCurrState",
      "KorDMM_SetDLogPeakState", "KorDMM_SetDLogPeriod", "KorDMM_SetDLogTime", "KorDMM_SetELogVoltState",
      "KorDMM_SetELogCurrState", "KorDMM_SetELogPeakState", "KorDMM_SetELogPeriod", "KorDMM_SetELogTime",
      "KorDMM_SetELogExtMemoryState"}},
    {'W', {1, 2}, 0,
     {"KorDMM_SetTriggerSource", "KorDMM_SetTriggerMode", "KorDMM_Initiate", "KorDMM_InitiateContinuously",
      "KorDMM_SetELogMark"}},
    {'W', {2}, 0, {"KorDMM_SetMeasRange"}},
    {'Q', {}, 1,
     {"ZnGetInstrInfo", "KorDMM_GetChannelNum", "KorDMM_GetFunc", "KorDMM_GetSampleRate", "KorDMM_GetChargeCapacity",
      "KorDMM_GetDischargeCapacity", "KorDMM_GetTraceActualPoints", "KorDMM_GetTraceData", "KorDMM_GetDLogFullState",
      "KorDMM_GetELogFullState"}},
    {'Q', {1}, 2,
     {"KorDMM_Measure", "KorDMM_Fetch", "KorDMM_GetMeasRange", "KorDMM_GetTracePoints", "KorDMM_GetTriggerState",
      "KorDMM_GetDLogVoltage", "KorDMM_GetDLogCurrent", "KorDMM_GetELogVoltage", "KorDMM_GetELogCurrent",
      "KorDMM_GetELogData"}},
    {'Q', {1, 2}, 4, {"KorDMM_GetDLogData"}},
};

// KorDMM_Measure and KorDMM_Fetch stand in the load's and the power source's groups too: the
// export is shared, and the kind passed to it decides whose row is used.
const std::vector<Group> kLoadGroups = {
    {'W', {}, 0,
     {"KorLoad_Cls", "KorLoad_Rst", "KorLoad_RemoteMode", "KorLoad_LocalMode", "KorLoad_ClearProtection",
      "KorLoad_SetTrigger"}},
    {'W', {1}, 0,
     {"KorLoad_SelectSource", "KorLoad_SelectLoad", "KorLoad_SetLoadNumber", "KorLoad_SetChannelNum",
      "KorLoad_SetInputState", "KorLoad_SetInputSync", "KorLoad_SetInputShort", "KorLoad_SetFunction",
      "KorLoad_SetFuncMode", "KorLoad_SetRemoteSense", "KorLoad_SetVoltRange", "KorLoad_SetVoltRangeAuto",
      "KorLoad_SetVoltOn", "KorLoad_SetVoltLatch", "KorLoad_SetVoltSlewPositive", "KorLoad_SetVoltSlewNegative",
      "KorLoad_SetCurrRange", "KorLoad_SetCurrProtect", "KorLoad_SetCurrProtState", "KorLoad_SetCurrRiseTime",
      "KorLoad_SetCurrFallTime", "KorLoad_SetCurrSlewState", "KorLoad_SetCurrSlewPositive",
      "KorLoad_SetCurrSlewNegative", "KorLoad_SetCurrSlew", "KorLoad_SetPowRange", "KorLoad_SetPowerRiseTime",
      "KorLoad_SetPowerFallTime", "KorLoad_SetResRange"}},
    {'W', {1, 2}, 0,
     {"KorLoad_SetInputDelay", "KorLoad_SetTimerVoltage", "KorLoad_SetTimerCurrent", "KorLoad_SetTrigSource",
      "KorLoad_SetTrigCurrent", "KorLoad_SetTrigVoltage", "KorLoad_SetTrigPower", "KorLoad_SetTrigResistance",
      "KorLoad_SetVoltage", "KorLoad_SetCurrent", "KorLoad_SetPower", "KorLoad_SetResistance"}},
    {'Q', {}, 1,
     {"ZnGetInstrInfo", "KorLoad_SystemError", "KorLoad_GetInputState", "KorLoad_GetFunction",
      "KorLoad_GetTimerCurrentUp", "KorLoad_GetTimerCurrentDown"}},
    {'Q', {1}, 2,
     {"KorLoad_GetVoltRange", "KorLoad_GetCurrRange", "KorLoad_MeasureVoltage", "KorLoad_MeasureCurrent",
      "KorLoad_MeasurePower", "KorLoad_MeasureTemperature", "KorLoad_MeasureCapability", "KorLoad_MeasureTime",
      "KorPM_Measure", "KorDMM_Measure", "KorDMM_Fetch"}},
};

// ZnGetInstrInfo is absent here, unlike in the other two groups, because the power source asks
// *IDN? without consulting a row.
const std::vector<Group> kPowerGroups = {
    {'W', {}, 0, {"KorPow_Cls", "KorPow_Rst", "KorPow_RemoteMode", "KorPow_LocalMode", "KorPow_SetTrigger"}},
    {'W', {1}, 0,
     {"KorPow_SetChannel", "KorPow_SetChannelNum", "KorPow_SetOutputState", "KorPow_SetOutputSync",
      "KorPow_SetOutputSeries", "KorPow_SetOutputParallel", "KorPow_SetReversedProtectionEnabled",
      "KorPow_SetPriorityObject", "KorPow_SelectSource", "KorPow_SetFuncMode", "KorPow_SetVoltRange",
      "KorPow_SetVoltProtect", "KorPow_SetVoltProtState", "KorPow_SetVoltRiseTime", "KorPow_SetVoltFallTime",
      "KorPow_SetVoltSlewPositive", "KorPow_SetVoltSlewNegative", "KorPow_SetCurrRange", "KorPow_SetCurrSlewPositive",
      "KorPow_SetCurrSlewNegative", "KorPow_SetPowRange", "KorPow_SetFrequency"}},
    {'W', {1, 2}, 0,
     {"KorPow_SetOutputDelay", "KorPow_SetOutputProtectionWatchdog", "KorPow_SetPriorityLevel",
      "KorPow_SetMasterSlaveMode", "KorPow_SetTrigSource", "KorPow_SetTrigCurrent", "KorPow_SetTrigVoltage",
      "KorPow_SetTrigPower", "KorPow_SetTrigResistance", "KorPow_SetVoltage", "KorPow_SetCurrent", "KorPow_SetPower",
      "KorPow_SetResistance"}},
    {'Q', {}, 1,
     {"KorPow_SystemError", "KorPow_GetOutputState", "KorPow_GetOutputReverse", "KorPow_GetTriggerStatus",
      "KorPow_GetMasterSlaveMode"}},
    {'Q', {1}, 2,
     {"KorPow_GetVoltRange", "KorPow_GetCurrRange", "KorPow_MeasureVoltage", "KorPow_MeasureCurrent",
      "KorPow_MeasurePower", "KorPow_MeasureTemperature", "KorPow_MeasureDvm", "KorDMM_Measure", "KorDMM_Fetch"}},
};

struct ClassCase {
  const char* className;
  // Used twice: to pick the object from the map and as the kind argument of the row call.
  int kind;
  const std::vector<Group>* groups;
  const std::vector<TableRow>* rows;  // the library's, for the parameter codes of each call
};

// Only addresses are stored, so this array does not depend on the tables being filled before it.
const ClassCase kClasses[] = {
    {"DMM", 4, &kMeterGroups, &kDmmTable},
    {"Load", 2, &kLoadGroups, &kLoadTable},
    {"Power", 1, &kPowerGroups, &kPowerTable},
};

// The rows that no export reaches.
const std::set<std::string> kUnexported = {"KorDMM_GetMeasRange", "KorDMM_GetSampleRate", "KorPM_Measure"};

// The text a parameter carries in these calls.
std::string ParamText(int parameter) { return "P" + std::to_string(parameter); }

// The index among a call's buffers of the buffer behind a parameter (a trace pair's
// first buffer for a pair).
size_t BufferIndex(const std::string& codes, int parameter) {
  // Adds up the buffers of the parameters before the wanted one: a text has none, a trace pair
  // two, any other code one. With "tb" in front, parameter 3 gets index 0 + 2 = 2. The parameter
  // may be at most one past the end of the codes, and the result means something only for a
  // parameter that has a buffer.
  size_t index = 0;
  for (int p = 1; p < parameter; ++p) {
    const char c = codes[static_cast<size_t>(p - 1)];
    index += c == 'b' ? 2 : c == 't' ? 0 : 1;
  }
  return index;
}

class ClassGroups : public GeneralTest {};

// Compares names and W or Q only; arguments and outputs are left to the next test. The emplace
// check catches a name listed twice within the groups of one class.
TEST_F(ClassGroups, TheLibraryHasExactlyTheseRows) {
  for (const ClassCase& c : kClasses) {
    SCOPED_TRACE(c.className);
    std::map<std::string, char> expected, actual;
    for (const Group& g : *c.groups)
      for (const char* name : g.names) EXPECT_TRUE(expected.emplace(name, g.kind).second) << name;
    for (const TableRow& r : *c.rows) actual.emplace(r.name, r.kind);
    EXPECT_EQ(actual, expected);
  }
}

// Each operation's command is its own name followed by its arguments, so the recorded traffic
// tells both which row was used and which parameters reached it.
TEST_F(ClassGroups, EachParameterInItsPlace) {
  for (const ClassCase& c : kClasses) {
    SCOPED_TRACE(c.className);
    // The codes come from the library's rows because they describe how to call the export; what
    // the call should do comes from the groups alone.
    std::map<std::string, std::string> codes;
    for (const TableRow& r : *c.rows) codes[r.name] = r.codes;
    // Each operation's entry takes as many texts as the group has write arguments.
    std::string write = "<Congfiguration>", query = "<Query>";
    for (const Group& g : *c.groups)
      for (const std::string name : g.names) {
        // One %s for each write argument: KorLoad_SetVoltage gets "KorLoad_SetVoltage %s %s",
        // while KorDMM_SetMeasRange gets a single %s although its argument is parameter 2.
        std::string format = name;
        for (size_t k = 0; k < g.writes.size(); ++k) format += " %s";
        if (g.kind == 'W') write += "<Cmd Entry=\"" + name + "\" WriteFmt=\"" + format + "\" WFmtTypes=\"\"/>";
        else query += "<Cmd Entry=\"" + name + "\" WriteFmt=\"" + format + "?\" WFmtTypes=\"\" ReadFmt=\"%s\" RFmtTypes=\"\"/>";
      }
    // Repeated for every class, as the file of the device Dev is rewritten each time. The object
    // is requested only afterwards, so no handle from the previous round is used.
    LoadLibrary();
    WriteDevice("Dev", DeviceXml("Dev", ClassXml(c.className, write + "</Congfiguration>" + query + "</Query>")));
    CObject* object = Objects(L"Dev").at(c.kind);
    Open(object);
    for (const Group& g : *c.groups)
      for (const std::string name : g.names) {
        SCOPED_TRACE(name);
        // Such a row still has its entry in the file and is still compared in the test above; only
        // the call is left out.
        if (kUnexported.count(name)) continue;
        RowCall call;
        call.name = name;
        call.codes = codes[name];
        call.kind = c.kind;
        std::vector<std::string> texts;
        // The number in a text is the parameter's position, not a count of texts: with texts at 1
        // and 3 the call carries P1 and P3, so a swapped or shifted argument is recognisable.
        for (size_t p = 1; p <= call.codes.size(); ++p)
          if (call.codes[p - 1] == 't') texts.push_back(ParamText(static_cast<int>(p)));
        // The pointers are taken in a second loop because a growing vector moves its strings,
        // which would leave earlier pointers dangling. For the same reason texts must stay
        // unchanged until the call is done.
        for (const std::string& t : texts) call.texts.push_back(t.c_str());
        call.buffers = DefaultBuffers(call.codes);
        std::string command = name;
        // Builds the expected command from the group: for KorLoad_SetVoltage this is
        // "KorLoad_SetVoltage P1 P2".
        for (int w : g.writes) command += " " + ParamText(w);
        if (g.kind == 'Q') {
          command += "?";
          // The reply is tied to the exact expected command, so it has to be scripted before the
          // call and after the command is complete.
          znsim::Hub::Get().ScriptReply(kLan, command, "reply", 0);
        }
        Mark();
        const RowResult result = CallRow(*lib_, object, call);
        EXPECT_EQ(result.status, 0);
        if (g.kind == 'W') {
          EXPECT_EQ(Traffic(), std::vector<std::string>{"W " + command});
          // A write operation must leave the contents of every buffer it was given as they were.
          EXPECT_EQ(result.buffers, call.buffers);
        } else {
          EXPECT_EQ(Traffic(), (std::vector<std::string>{"W " + command, "R reply\n"}));
          std::vector<std::string> buffers = call.buffers;
          // Starts from the buffers as passed in and changes only the output, so a reply stored in
          // a wrong place, or in a second one, fails too. The newline seen in the traffic does not
          // reach the buffer, since %s stops at it.
          buffers.at(BufferIndex(call.codes, g.output)) = "reply";
          EXPECT_EQ(result.buffers, buffers);
        }
      }
  }
}

}  // namespace
}  // namespace gentest
