// CDeviceDescRegistry: the descriptions of the device file the library has loaded, one
// per instrument kind (255 for a class whose name is no kind name).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wrappers/general/device_desc.h"

namespace rapidxml {
template <class Ch>
class xml_node;
}

namespace zn::general {

inline constexpr int kKindUnknownClass = 255;

// The kind of a Class name, compared without regard to case; 255 for any other name.
int KindOfClassName(const wchar_t* name);

class CDeviceDescRegistry {
 public:
  // Reads <module folder>/GeneralDevices/<name>.xml and stores one description per Class
  // of its first Device element; true when that element carries the name. A name that
  // is no plain file name loads nothing. Raises the shared library's error.
  bool Load(const wchar_t* deviceName);
  // The same for a file given by its path, and for text already read (parsed in place).
  bool LoadFile(const std::wstring& path, const std::wstring& deviceName);
  bool LoadText(std::vector<wchar_t>& text, const std::wstring& deviceName);
  void Clear() { m_map.clear(); }

  bool Empty() const { return m_map.empty(); }
  const std::map<int, std::unique_ptr<CDeviceClassDesc>>& Classes() const { return m_map; }
  const CDeviceClassDesc* Find(int kind) const;
  CDeviceClassDesc* Find(int kind);

 private:
  void AddClass(const rapidxml::xml_node<wchar_t>& node);

  std::map<int, std::unique_ptr<CDeviceClassDesc>> m_map;
};

// A device name names a file of the device folder and nothing else.
bool IsPlainDeviceName(const wchar_t* name);

}  // namespace zn::general
