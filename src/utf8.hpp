// UTF-8, as the messages quote the words that they were given.
#pragma once

#include <cstddef>
#include <string_view>

// How many bytes the character that `tete` begins takes, 1 to 4; 0 when no
// character begins with it (a continuation byte, or a byte that UTF-8 never
// uses: 0xc0, 0xc1, 0xf5 and above).
std::size_t longueurAnnoncee(unsigned char tete);

// How many bytes at the start of `texte` make one well-formed character; 0
// when they make none (a stray byte, a sequence cut short, an overlong form,
// a surrogate, a value past U+10FFFF).
std::size_t caractereBienForme(std::string_view texte);

// `texte` without the first bytes of a character that its end cuts short:
// they would be quoted as bytes that make nothing.
std::string_view sansCaractereCoupe(std::string_view texte);
