#include "general/desc_dump.h"

#include <cstdio>

namespace gentest {

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string Codes(const uint8_t* codes, uint8_t count) {
  std::string out;
  for (uint8_t i = 0; i < count; ++i) out += (i ? "," : "") + std::to_string(codes[i]);
  return out;
}

}  // namespace

std::string Dump(const zn::general::CDeviceDescRegistry& registry) {
  std::string out;
  for (const auto& [kind, desc] : registry.Classes()) {
    if (!out.empty()) out += "\n";
    out += std::to_string(kind);
    if (!desc->InitCommands().empty()) {
      out += " init";
      for (const std::string& c : desc->InitCommands()) out += "[" + Escaped(c) + "]";
    }
    if (!desc->CommTestCommands().empty()) {
      out += " test";
      for (const std::string& c : desc->CommTestCommands()) out += "[" + Escaped(c) + "]";
    }
    for (const auto& [key, e] : desc->WriteEntries())
      out += " W[" + Escaped(key) + "=\"" + Escaped(e->m_strWriteFmt) + "\" " + Codes(e->m_aWriteTypes, e->m_nWriteTypes) +
             "]";
    for (const auto& [key, e] : desc->QueryEntries())
      out += " Q[" + Escaped(key) + "=\"" + Escaped(e->m_strWriteFmt) + "\">\"" + Escaped(e->m_strReadFmt) + "\" " +
             Codes(e->m_aWriteTypes, e->m_nWriteTypes) + "/" + Codes(e->m_aReadTypes, e->m_nReadTypes) + "]";
  }
  return out;
}

}  // namespace gentest
