#include "scanner/credentials/url_passwords.h"

#include <algorithm>

#include "text/ascii.h"

namespace {

constexpr std::string_view kBehindScheme = "://";
constexpr std::string_view kBehindUrl = " \t\n\v\f\r\"'`<>";

/// The end of the user's name at `at`, when a ":" follows it there; else npos.
std::size_t colonBehindUser(std::string_view url, std::size_t at) {
  const std::size_t end = url.find_first_of(":/?#@[", at);
  return end != std::string_view::npos && url[end] == ':' ? end : std::string_view::npos;
}

bool isPort(std::string_view text) {
  return std::all_of(text.begin(), text.end(), text::isDigit);
}

/// "docker://image:tag@sha256:…" has no user and no password.
bool isImageDigest(std::string_view behindSign) {
  return behindSign.substr(0, 7) == "sha256:";
}

/// Where the "@" stands behind the password that `rest` begins with, or npos. A "/", "?" or
/// "#" ends the part that a password stands in; one that stands in the password itself all
/// the same, unescaped, is let pass when the "@" is only found behind it.
std::size_t signBehindPassword(std::string_view rest) {
  const std::size_t partEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::size_t sign = rest.substr(0, partEnd).rfind('@');
  if (sign != std::string_view::npos) return sign;
  if (isPort(rest.substr(0, rest.find_first_of("/?#,;")))) return std::string_view::npos;
  return rest.find('@', partEnd);
}

/// The passwords in a text without blanks or quotation marks.
void appendFrom(std::string_view text, std::size_t offset, std::vector<TextSpan>& found) {
  for (std::size_t at = text.find(kBehindScheme); at != std::string_view::npos;
       at = text.find(kBehindScheme, at)) {
    at += kBehindScheme.size();
    const std::size_t colon = colonBehindUser(text, at);
    if (colon == std::string_view::npos) continue;
    // A second URL in the same word has a password of its own.
    const std::size_t next = std::min(text.find(kBehindScheme, colon), text.size());
    const std::size_t password = colon + 1;
    const std::size_t length = signBehindPassword(text.substr(password, next - password));
    const std::size_t sign = password + length;
    if (length == std::string_view::npos || isImageDigest(text.substr(sign + 1))) continue;
    if (length > 0) found.push_back({offset + password, offset + sign});
    at = sign;
  }
}

}  // namespace

void appendUrlPasswords(std::string_view text, std::vector<TextSpan>& found) {
  for (std::size_t at = text.find(kBehindScheme); at != std::string_view::npos;
       at = text.find(kBehindScheme, at)) {
    const std::size_t end = std::min(text.find_first_of(kBehindUrl, at), text.size());
    appendFrom(text.substr(at, end - at), at, found);
    at = end;
  }
}
