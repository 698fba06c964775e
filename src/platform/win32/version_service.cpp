#include "platform/version_service.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace orvik::platform {
namespace {

// What VerQueryValueA answers, the pointer kept only while the value is
// copied out. Values point into the buffer (or into the room after the
// block, where the service keeps its converted texts).
struct Answer {
  const char* value = nullptr;
  UINT length = 0;
  std::size_t room = 0;  // bytes from the value to the end of the buffer
};

bool ask(std::span<std::uint8_t> buffer, const std::string& sub_block, Answer& answer) {
  void* value = nullptr;
  if (!::VerQueryValueA(buffer.data(), sub_block.c_str(), &value, &answer.length)) return false;
  if (value == nullptr) return true;  // an empty value
  answer.value = static_cast<const char*>(value);
  const auto* begin = reinterpret_cast<const char*>(buffer.data());
  const bool inside = answer.value >= begin && answer.value < begin + buffer.size();
  answer.room = inside ? static_cast<std::size_t>(begin + buffer.size() - answer.value) : answer.length;
  return true;
}

}  // namespace

std::uint32_t version_block_size(const std::string& path, std::uint32_t& handle) {
  DWORD service_handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &service_handle);
  handle = service_handle;
  return size;
}

bool read_version_block(const std::string& path, std::uint32_t handle, std::uint32_t size,
                        std::span<std::uint8_t> buffer) {
  return size <= buffer.size() && ::GetFileVersionInfoA(path.c_str(), handle, size, buffer.data()) != FALSE;
}

std::optional<VersionValue> query_version_data(std::span<std::uint8_t> buffer, const std::string& sub_block) {
  Answer answer;
  if (!ask(buffer, sub_block, answer)) return std::nullopt;
  if (answer.value == nullptr) return VersionValue{answer.length, {}};
  return VersionValue{answer.length, std::string(answer.value, std::min<std::size_t>(answer.length, answer.room))};
}

std::optional<VersionValue> query_version_text(std::span<std::uint8_t> buffer, const std::string& sub_block) {
  Answer answer;
  if (!ask(buffer, sub_block, answer)) return std::nullopt;
  if (answer.value == nullptr) return VersionValue{answer.length, {}};
  return VersionValue{answer.length, std::string(answer.value, ::strnlen(answer.value, answer.room))};
}

}  // namespace orvik::platform
