// Reading the numbers that a person types.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "quantite.hpp"

// estBlanc tells whether `c` is white space: blank, \t, \n, \v, \f or \r,
// as a byte (an unsigned char's value).
constexpr bool estBlanc(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// lireNombre reads one whole number from `entree`.
//
// It skips white space (estBlanc), takes at most one sign, + or -, then
// every decimal digit that follows, leading zeros included. The first
// character that is not a digit stays in `entree` for the next read; a sign
// is used up even when no digit follows it.
//
// The number is accepted when at least one digit was taken and its value lies
// in [-2147483648, 2147483647]: it is stored in `cible` and the call returns
// true. Otherwise `cible` is left as it was and the call returns false: no
// digit, a value out of range (its digits are used up all the same), digits
// that a failed read cut short (at the end of input a number ends where the
// input ends; after a failed read nothing says that it was whole), or an
// `entree` already at its end or in error, in which case nothing is read and
// the call returns at once. Memory use does not depend on the input.
bool lireNombre(std::FILE* entree, Quantite& cible);

// lireMot tells whether the whole of `mot` is one number by the same rule,
// with nothing before it, white space included, and nothing after it: "01",
// "+60" and "-2147483648" are numbers; " 60", "12.5", "+" and "" are not.
// The number is stored in `cible` and the call returns true; otherwise
// `cible` is left as it was and the call returns false.
bool lireMot(std::string_view mot, Quantite& cible);

// passerLigne discards the rest of the current line of `entree`, up to and
// including its line feed, or up to the end of the input.
void passerLigne(std::FILE* entree);

// entreeFinie tells whether `entree` has reached its end or failed: from then
// on every read gives up at once instead of waiting.
bool entreeFinie(std::FILE* entree);

// erreurDeLecture tells why `entree` failed, when a read of it by the
// functions above did (not its end): the errno value of that read, or EIO
// when the C library gave none. 0 when `entree` has not failed.
int erreurDeLecture(std::FILE* entree);

// Mots reads the numbers of a whole input, one word at a time, for
// `durees CHOIX -`.
//
// Words are separated by white space, the six characters that lireNombre
// skips, any number of them: so lines may end with LF or CR LF. Each word is
// read by lireMot's rule: it must be one number, with nothing before or
// after it. Lines are counted by their line feeds, from 1. Memory use does
// not depend on the input: a word of any length is read through, and only
// its first bytes are kept, to be quoted. A word that a failed read cuts
// short is no word: the input ends there, failed, as if the word had never
// begun (a word ends where the input ends only at its true end).
class Mots {
public:
    // Puts at most `taille` bytes of the input into `tampon` and returns how
    // many: 0 at its end, -1 with errno set when the read fails. Called only
    // once every byte that it gave before has been used, and never again
    // once it has returned 0 or -1.
    using Remplir = std::function<long(char* tampon, std::size_t taille)>;
    explicit Mots(Remplir remplir);

    // The longest quote of a word, in bytes.
    static constexpr std::size_t citationMax = 40;

    enum class Lu {
        nombre,  // the word is a number, stored in `cible`
        refuse,  // the word is not a number in range; `cible` is unchanged
        fin,     // no word is left: the input has ended, or failed (erreur),
                 // perhaps in the middle of a word, which is then dropped
    };
    Lu suivant(Quantite& cible);

    // The line where the last word read stands.
    long long ligne() const { return ligne_; }
    // After a refusal: the refused word's first bytes, at most citationMax
    // of them, never ending inside a UTF-8 character; coupe tells whether
    // the word is longer. The input is read no further than that.
    std::string_view debut() const;
    bool coupe() const { return pris_ > citationMax; }
    // The errno value of a read that failed, or 0: then `fin` meant the end.
    int erreur() const { return erreur_; }

private:
    friend struct SourceMots;
    bool recharger();
    int prendre();
    void rendre();
    Lu selonLaRegle(Quantite& cible);
    std::optional<Lu> motDuTampon(Quantite& cible);

    Remplir remplir_;
    std::unique_ptr<char[]> tampon_;
    std::size_t position_ = 0;
    std::size_t fin_ = 0;
    bool termine_ = false;
    int erreur_ = 0;
    long long ligne_ = 1;    // where the last word stands
    long long courante_ = 1; // where the reading stands
    char debut_[citationMax + 1];  // the word's first bytes, up to one past the quote
    std::size_t pris_ = 0;         // bytes of the word taken, up to one past the quote
};
