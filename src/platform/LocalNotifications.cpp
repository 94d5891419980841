/*
 * Accepts a key by byte ranges, independent of locale, so capitals, spaces and non-ASCII bytes are
 * refused.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>

bool LocalNotification::IsUsableKey(const std::string& key) {
  constexpr size_t kLongest = 64;
  return !key.empty() && key.size() <= kLongest && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}
