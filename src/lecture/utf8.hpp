// UTF-8, as the messages quote the words that they were given.
#pragma once

#include <string>
#include <string_view>

// `mot` between double quotes, on one line whatever it holds, and such that
// what stands between the quotes reads back to the bytes given, as the
// shell's $'...' reads it. Written as escapes: line feed, tab and carriage
// return as \n, \t and \r; \ and " as \\ and \"; as \xNN, each byte of the
// other control characters (C0, DEL, C1), of the characters of the
// categories Cf, Zl and Zp (format characters such as U+200B, U+202E and
// U+FEFF, the line and paragraph separators), and each byte that is not
// part of a well-formed character. Letters of any script come through as
// they are.
std::string cite(std::string_view mot);

// `texte` without the first bytes of a character that its end cuts short:
// they would be quoted as bytes that make nothing.
std::string_view sansCaractereCoupe(std::string_view texte);
