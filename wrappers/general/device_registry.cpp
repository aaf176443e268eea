// Reading a device file into descriptions: the Device element, its Class elements and
// their four sections of Cmd elements.
#include "wrappers/general/device_registry.h"

#include <rapidxml/rapidxml.hpp>

#include <cwchar>

#include "framework/shared_library_client.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/general/device_file.h"
#include "zn/types.h"

namespace zn::general {

namespace {

using Node = rapidxml::xml_node<wchar_t>;

constexpr struct {
  const wchar_t* name;
  int kind;
} kClassNames[] = {
    {L"Power", KindPowerSource}, {L"Load", KindElectronicLoad}, {L"IO", KindDigitalIo},
    {L"DMM", KindMeter},         {L"Analyzer", KindAnalyzer},   {L"PM", KindPowerMeter},
    {L"DSO", KindOscilloscope},  {L"Signal", KindSignalSource},
};

// An absent attribute reads as empty text.
const wchar_t* Attr(const Node& node, const wchar_t* name) {
  const rapidxml::xml_attribute<wchar_t>* attr = node.first_attribute(name);
  return attr ? attr->value() : L"";
}

bool HasAttr(const Node& node, const wchar_t* name) { return node.first_attribute(name) != nullptr; }

// Every Cmd child of the section of that name (the first such child of the class).
template <typename Visit>
void EachCommand(const Node& classNode, const wchar_t* section, Visit visit) {
  const Node* s = classNode.first_node(section);
  if (!s) return;
  for (const Node* cmd = s->first_node(L"Cmd"); cmd; cmd = cmd->next_sibling(L"Cmd")) visit(*cmd);
}

}  // namespace

int KindOfClassName(const wchar_t* name) {
  for (const auto& entry : kClassNames)
    if (StrCmpIW(entry.name, name) == 0) return entry.kind;
  return kKindUnknownClass;
}

bool IsPlainDeviceName(const wchar_t* name) {
  if (!name || !*name) return false;
  if (std::wcsstr(name, L"..")) return false;
  for (const wchar_t* p = name; *p; ++p) {
    const wchar_t c = *p;
    if (c == L'/' || c == L'\\' || c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  }
  return true;
}

const CDeviceClassDesc* CDeviceDescRegistry::Find(int kind) const {
  auto it = m_map.find(kind);
  return it == m_map.end() ? nullptr : it->second.get();
}

CDeviceClassDesc* CDeviceDescRegistry::Find(int kind) {
  auto it = m_map.find(kind);
  return it == m_map.end() ? nullptr : it->second.get();
}

bool CDeviceDescRegistry::Load(const wchar_t* deviceName) {
  if (!deviceName || !*deviceName) return false;
  std::wstring folder;
  if (!QueryModuleDir(&folder)) return false;
  // A name that could reach outside the folder loads nothing, as a missing file does.
  if (!IsPlainDeviceName(deviceName)) return false;
  // The path is opened in its ANSI form, as the system opens it.
  const std::wstring path = WideFromAnsi(AnsiFromWide(folder + L"/GeneralDevices/" + deviceName + L".xml"));
  return LoadFile(path, deviceName);
}

bool CDeviceDescRegistry::LoadFile(const std::wstring& path, const std::wstring& deviceName) {
  std::vector<wchar_t> text;
  if (!ReadDeviceText(path, text)) return false;
  return LoadText(text, deviceName);
}

bool CDeviceDescRegistry::LoadText(std::vector<wchar_t>& text, const std::wstring& deviceName) {
  if (text.empty() || text.back() != L'\0') text.push_back(L'\0');
  if (ElementNesting(text.data(), kMaxElementNesting) > kMaxElementNesting) return false;
  rapidxml::xml_document<wchar_t> doc;
  try {
    // The whole text is parsed before any class is read: a malformed file stores nothing.
    doc.parse<rapidxml::parse_default>(text.data());
  } catch (const rapidxml::parse_error&) {
    return false;
  }
  const Node* device = doc.first_node(L"Device");
  if (!device || !HasAttr(*device, L"Name") || std::wcscmp(Attr(*device, L"Name"), deviceName.c_str()) != 0)
    return false;
  for (const Node* c = device->first_node(L"Class"); c; c = c->next_sibling(L"Class")) AddClass(*c);
  return true;
}

void CDeviceDescRegistry::AddClass(const Node& node) {
  if (!HasAttr(node, L"Name")) return;
  auto desc = std::make_unique<CDeviceClassDesc>();
  CDeviceClassDesc& d = *desc;
  m_map[KindOfClassName(Attr(node, L"Name"))] = std::move(desc);
  EachCommand(node, L"Initialization", [&](const Node& cmd) { d.AddInitCommand(Attr(cmd, L"Write")); });
  EachCommand(node, L"CommTest", [&](const Node& cmd) { d.AddCommTestCommand(Attr(cmd, L"Write")); });
  EachCommand(node, L"Congfiguration", [&](const Node& cmd) {
    if (HasAttr(cmd, L"WFmtTypes"))
      d.AddWriteEntry(Attr(cmd, L"Entry"), Attr(cmd, L"WriteFmt"), Attr(cmd, L"WFmtTypes"));
  });
  EachCommand(node, L"Query", [&](const Node& cmd) {
    if (HasAttr(cmd, L"RFmtTypes"))
      d.AddQueryEntry(Attr(cmd, L"Entry"), Attr(cmd, L"WriteFmt"), Attr(cmd, L"WFmtTypes"), Attr(cmd, L"ReadFmt"),
                      Attr(cmd, L"RFmtTypes"));
  });
}

}  // namespace zn::general
