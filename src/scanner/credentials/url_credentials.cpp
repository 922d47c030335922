#include "scanner/credentials/url_credentials.h"

#include <algorithm>
#include <array>

#include "scanner/credentials/harmless_values.h"
#include "scanner/credentials/looks_secret.h"
#include "text/ascii.h"

namespace credentials {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kBehindScheme = "://";
constexpr std::string_view kBehindUrl = " \t\n\v\f\r\"'`<>";
constexpr std::size_t kLongestUrlLook = 200;

/// The end of the user's name at `at`, when a ":" follows it there; else npos.
std::size_t colonBehindUser(std::string_view url, std::size_t at) {
  const std::size_t end = url.find_first_of(":/?#@[", at);
  return end != std::string_view::npos && url[end] == ':' ? end : std::string_view::npos;
}

bool isPort(std::string_view text) {
  return std::ranges::all_of(text, text::isDigit);
}

/// "docker://image:tag@sha256:…" has no user and no password.
bool isImageDigest(std::string_view behindSeparator) {
  return behindSeparator.substr(0, 7) == "sha256:";
}

/// The offset of the "@" behind the password that `rest` begins with, or npos. A "/", "?" or "#"
/// ends the part of a URL that can hold a password. One that is in the password itself, unescaped,
/// is accepted if there is an "@" only behind it.
std::size_t separatorBehindPassword(std::string_view rest) {
  const std::size_t partEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::size_t separator = rest.substr(0, partEnd).rfind('@');
  if (separator != std::string_view::npos) return separator;
  if (isPort(rest.substr(0, rest.find_first_of("/?#,;")))) return std::string_view::npos;
  return rest.find('@', partEnd);
}

/// Whether so much follows the ":" that it must be a password, whose "@" has been cut off.
bool isCutPassword(std::string_view rest) {
  constexpr std::size_t kLongestTag = 1024;
  return rest.size() > kLongestTag && rest.find_first_of("/?#@") == std::string_view::npos;
}

/// Whether a password is a mere filler, as in "TOKEN:x-oauth-basic@host".
bool isFiller(std::string_view password) {
  constexpr std::array kFillers{""sv, "x"sv, "x-oauth-basic"sv, "oauth2"sv, "X"sv};
  return std::ranges::find(kFillers, password) != kFillers.end();
}

/// Whether this scheme ends before `at`, with or without an "s": "rtmp", "rtmps".
bool hasScheme(std::string_view text, std::size_t at, std::string_view scheme) {
  std::string_view before = text.substr(0, at);
  if (before.ends_with('s')) before.remove_suffix(1);
  return before.ends_with(scheme);
}

/// The offset of the secret part of a webhook's path, or npos.
std::size_t hookKey(std::string_view path) {
  constexpr std::array kHooks{"/hook/"sv, "/hooks/"sv, "/webhook/"sv, "/webhooks/"sv};
  for (const auto hook : kHooks) {
    const std::size_t at = path.find(hook);
    if (at != std::string_view::npos) return at + hook.size();
  }
  return std::string_view::npos;
}

bool anySegmentLooksLikeKey(std::string_view path) {
  while (!path.empty()) {
    const std::size_t end = std::min(path.find_first_of("/?#&="), path.size());
    if (looksLikeKey(path.substr(0, end))) return true;
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return false;
}

/// The keys in the path of the one URL whose host begins at `host`.
void appendFromPath(std::string_view text, std::size_t host, std::size_t offset,
                    std::vector<TextSpan>& found) {
  const std::string_view url = text.substr(0, std::min(text.size(), host + kLongestUrlLook));
  const std::size_t slash = url.find('/', host);
  if (slash == std::string_view::npos) return;
  const std::string_view path = url.substr(slash);
  if (hasScheme(text, host - kBehindScheme.size(), "rtmp")) {
    const std::size_t key = path.rfind('/') + 1;
    constexpr std::size_t kShortestKey = 8;
    if (key > 1 && path.size() - key >= kShortestKey &&
        std::any_of(path.begin() + static_cast<std::ptrdiff_t>(key), path.end(), text::isDigit)) {
      found.push_back({offset + slash + key, offset + text.size()});
    }
    return;
  }
  const std::size_t key = hookKey(path);
  if (key != std::string_view::npos && anySegmentLooksLikeKey(path.substr(key))) {
    found.push_back({offset + slash + key, offset + text.size()});
  }
}

/// Searches a text without blanks or quotation marks.
void appendFrom(std::string_view text, std::size_t offset, std::vector<TextSpan>& found) {
  for (std::size_t at = text.find(kBehindScheme); at != std::string_view::npos;
       at = text.find(kBehindScheme, at)) {
    at += kBehindScheme.size();
    // A second URL in the same word has a password of its own.
    const std::size_t next = std::min(text.find(kBehindScheme, at), text.size());
    const std::size_t colon = colonBehindUser(text.substr(0, next), at);
    if (colon == std::string_view::npos) {
      const std::size_t separator = text.substr(0, next).find_first_of("@/?#", at);
      if (separator < next && text[separator] == '@' &&
          looksLikeKey(text.substr(at, separator - at))) {
        found.push_back({offset + at, offset + separator});
      } else {
        appendFromPath(text.substr(0, next), at, offset, found);
      }
      at = next;
      continue;
    }
    const std::size_t password = colon + 1;
    const std::size_t length = separatorBehindPassword(text.substr(password, next - password));
    const std::size_t separator = password + length;
    if (length == std::string_view::npos && isCutPassword(text.substr(password, next - password))) {
      found.push_back({offset + password, offset + next});
      at = next;
      continue;
    }
    if (length == std::string_view::npos || isImageDigest(text.substr(separator + 1))) {
      appendFromPath(text.substr(0, next), at, offset, found);
      at = next;
      continue;
    }
    if (isFiller(text.substr(password, length)) && looksLikeKey(text.substr(at, colon - at))) {
      found.push_back({offset + at, offset + colon});
    } else if (length > 0 && !isReference(text.substr(password, length))) {
      found.push_back({offset + password, offset + separator});
    }
    at = next;
  }
}

}  // namespace

void appendUrlCredentials(std::string_view text, std::vector<TextSpan>& found) {
  for (std::size_t at = text.find(kBehindScheme); at != std::string_view::npos;
       at = text.find(kBehindScheme, at)) {
    const std::size_t end = std::min(text.find_first_of(kBehindUrl, at), text.size());
    // Begins a little earlier, because the scheme's last letters are needed too.
    constexpr std::size_t kLongestScheme = 8;
    const std::size_t begin = at - std::min(at, kLongestScheme);
    appendFrom(text.substr(begin, end - begin), begin, found);
    at = end;
  }
}

void appendUserInfo(std::string_view text, std::vector<TextSpan>& found) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  const std::size_t at = text.rfind('@');
  if (at == std::string_view::npos || at < colon || at + 1 == text.size()) return;
  const std::string_view password = text.substr(colon + 1, at - colon - 1);
  const std::string_view host = text.substr(at + 1);
  constexpr std::size_t kLongest = 80;
  constexpr std::size_t kShortest = 6;
  if (password.size() < kShortest || password.size() > kLongest || isNothing(password)) return;
  if (password.find_first_of("/ ") != std::string_view::npos) return;
  if (host.find_first_of(" @=") != std::string_view::npos || host.starts_with("sha256:")) return;
  const auto isUserCharacter = [](char c) {
    return text::isAlphanumeric(c) || c == '.' || c == '-' || c == '_' || c == '/' || c == '\\';
  };
  const std::string_view user = text.substr(0, colon);
  if (user.size() > kLongest || !std::ranges::all_of(user, isUserCharacter)) return;
  const bool hasBoth =
      std::ranges::any_of(password, text::isDigit) && std::ranges::any_of(password, text::isLetter);
  if (!hasBoth || (text::isDigit(host[0]) && host.find('.') == std::string_view::npos)) return;
  found.push_back({colon + 1, at});
}

}  // namespace credentials
