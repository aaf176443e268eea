// KorDSO_SaveScreen: the screen kept as the first free numbered bitmap file in the module
// folder's Images.
#include <climits>
#include <cstring>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/shell_strings.h"
#include "platform/text.h"
#include "wrappers/tkdpo2k/screen_capture.h"

namespace zn::tk {

namespace {

constexpr size_t kPathMax = 259;

// A base name names a file inside Images and nothing else.
bool IsPlainName(const std::string& name) {
  if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) return false;
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

int Tkdpo2kScope::KorDSO_SaveScreen(char* name, const char* extension) {
  if (!Ready()) return StatusNotReady;
  if (!name) return Refuse();
  const std::string given(name, strnlen(name, kAnswerSize - 1));
  if (!IsPlainName(given)) return Refuse();
  const bool untitled = given.empty();
  const std::wstring base = untitled ? std::wstring(L"Screen") : WideFromAnsi(given);
  const std::wstring ext = extension && StrCmpIA(extension, "bmp") == 0 ? WideFromAnsi(extension) : L"bmp";

  // Without a module folder there is no Images to keep the file in.
  const std::wstring moduleDir = ModuleDirOrEmpty();
  if (moduleDir.empty()) return Refuse();
  const std::wstring folder = moduleDir + L"/Images";
  if (!MakeSureDirectoryPathExists((folder + L"/tmp.bmp").c_str())) return Refuse();
  std::wstring file, path;
  for (int n = 1;; ++n) {
    file = FormatW(L"%s%03d.%s", base.c_str(), n, ext.c_str());
    path = folder + L"/" + file;
    if (!FileExists(path)) break;
    if (n == INT_MAX) return Refuse();
  }
  // A name cut to fit would be another file: an over-long one is refused.
  if (path.size() > kPathMax) return Refuse();

  if (int32_t status = CaptureSequence(); status != 0) return status;
  OutputFile out;
  if (!out.Open(path)) return Refuse();

  SetSerialBinaryMode(0);
  BitmapSession session(*this);
  uint8_t headers[kHeaders];
  auto shortHeader = [&] {
    SetSerialBinaryMode(1);
    return Refuse();  // the part written stays on disk, closed
  };
  if (!session.ReadExactly(headers, kFileHeader)) return shortHeader();
  out.Write(headers, kFileHeader);
  if (!session.ReadExactly(headers + kFileHeader, kInfoHeader)) return shortHeader();
  out.Write(headers + kFileHeader, kInfoHeader);  // a file that takes less is not the caller's failure

  const int64_t size = ImageSize(headers);
  Transfer transfer = Transfer::Complete;
  int32_t failed = 0;
  if (size > 0) {
    transfer = session.ReadPixels(size, [&](const uint8_t* data, size_t n) { return out.Write(data, n) == n; });
    if (transfer == Transfer::Failed) failed = m_status;
  }
  SetFileSize(headers, size + kHeaders);
  if (out.Rewind()) out.Write(headers, kFileHeader);
  SetSerialBinaryMode(1);
  out.Close();

  if (untitled) Answer(name, AnsiFromWide(file.substr(0, file.rfind(L'.'))));
  // A failed file write leaves the result alone; a failed or stalled read does not.
  if (transfer == Transfer::Stalled) return Store(StatusRejected);
  if (failed) return Store(failed);
  return Store(m_status < 0 ? m_status : StatusSuccess);
}

}  // namespace zn::tk
