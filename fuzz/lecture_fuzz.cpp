// lireNombre, lireMot and passerLigne against a plain reference of the reading
// rules, written here on a string: what is accepted, its value, and what is left.
// Mots against the same bytes split at their blanks, each word taken by
// lireMot: its verdict, its line, its quote.

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lecture.hpp"

namespace {

bool blanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool chiffre(char c)
{
    return c >= '0' && c <= '9';
}

struct Lecture {
    bool accepte;
    Quantite valeur;
    std::size_t fin;  // where the next read starts
};

// The rules, on a whole string from `debut`.
Lecture reference(std::string_view s, std::size_t debut)
{
    std::size_t i = debut;
    while (i < s.size() && blanc(s[i]))
        ++i;
    bool negatif = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negatif = s[i++] == '-';
    const std::size_t premier = i;
    while (i < s.size() && chiffre(s[i]))
        ++i;
    std::string_view chiffres = s.substr(premier, i - premier);
    if (chiffres.empty())
        return {false, 0, i};
    const auto significatif = chiffres.find_first_not_of('0');
    chiffres = significatif == std::string_view::npos ? "0" : chiffres.substr(significatif);
    const std::string_view limite = negatif ? "2147483648" : "2147483647";
    if (chiffres.size() > 10 || (chiffres.size() == 10 && chiffres > limite))
        return {false, 0, i};
    std::int64_t v = 0;
    for (char c : chiffres)
        v = v * 10 + (c - '0');
    return {true, static_cast<Quantite>(negatif ? -v : v), i};
}

std::size_t referenceLigne(std::string_view s, std::size_t debut)
{
    const auto saut = s.find('\n', debut);
    return saut == std::string_view::npos ? s.size() : saut + 1;
}

std::FILE* ouvrir(std::string& octets)
{
    return octets.empty() ? std::fopen("/dev/null", "r") : fmemopen(octets.data(), octets.size(), "r");
}

std::string reste(std::FILE* f)
{
    std::string r;
    for (int c = std::getc(f); c != EOF; c = std::getc(f))
        r += static_cast<char>(c);
    return r;
}

// What Mots reads: these bytes, `bloc` at a time.
struct Flux {
    std::string_view octets;
    std::size_t bloc = 1;
    std::size_t donnes = 0;
} flux;

long donner(char* tampon, std::size_t taille)
{
    const std::size_t n = std::min({taille, flux.bloc, flux.octets.size() - flux.donnes});
    std::memcpy(tampon, flux.octets.data() + flux.donnes, n);
    flux.donnes += n;
    return static_cast<long>(n);
}

[[noreturn]] void faute(const char* quoi)
{
    std::fprintf(stderr, "reading differs from its rules: %s\n", quoi);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille)
{
    std::string octets(reinterpret_cast<const char*>(data), taille);

    // One read, then exactly what the rules leave.
    {
        std::FILE* f = ouvrir(octets);
        Quantite q = 4242;
        const bool accepte = lireNombre(f, q);
        const Lecture attendu = reference(octets, 0);
        if (accepte != attendu.accepte)
            faute("accepted or not");
        if (q != (accepte ? attendu.valeur : 4242))
            faute("value");
        if (reste(f) != octets.substr(attendu.fin))
            faute("what is left");
        std::fclose(f);

        // An accepted value, written out, reads back as itself.
        if (accepte) {
            char texte[16];
            std::string ecrit(texte, std::to_chars(texte, texte + sizeof texte, q).ptr);
            std::FILE* g = ouvrir(ecrit);
            Quantite relu = 0;
            if (!lireNombre(g, relu) || relu != q || std::getc(g) != EOF)
                faute("re-reading an accepted value");
            std::fclose(g);
        }
    }

    // The same bytes as one word of the command line: a number only when the
    // rules take it whole from its first byte, with no blank before it.
    {
        Quantite q = 4242;
        const Lecture attendu = reference(octets, 0);
        const bool entier = !octets.empty() && !blanc(octets.front()) && attendu.accepte && attendu.fin == octets.size();
        if (lireMot(octets, q) != entier)
            faute("a whole word accepted or not");
        if (q != (entier ? attendu.valeur : 4242))
            faute("the value of a whole word");
    }

    // Reads as the dialogue makes them, a refused number dropping its line,
    // until the input ends.
    {
        std::FILE* f = ouvrir(octets);
        std::size_t position = 0;
        for (std::size_t n = 0; !entreeFinie(f); ++n) {
            if (n > octets.size() + 1)
                faute("reading does not end");
            Quantite q = 0;
            const Lecture attendu = reference(octets, position);
            if (lireNombre(f, q) != attendu.accepte || q != (attendu.accepte ? attendu.valeur : 0))
                faute("a read in a sequence");
            position = attendu.fin;
            if (!attendu.accepte) {
                passerLigne(f);
                position = referenceLigne(octets, position);
            }
            // The stream may not know yet that it is at the end.
            if (position >= octets.size())
                break;
        }
        if (reste(f) != octets.substr(std::min(position, octets.size())))
            faute("what a sequence leaves");
        std::fclose(f);
    }

    // The input of `durees CHOIX -`, in blocks of several sizes: words until
    // the end, or until the first refused one.
    for (const std::size_t bloc : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
        flux = {octets, bloc, 0};
        Mots mots(donner);
        const std::string_view tout = octets;
        std::size_t i = 0;
        long long ligne = 1;
        for (;;) {
            for (; i < tout.size() && blanc(tout[i]); ++i)
                ligne += tout[i] == '\n' ? 1 : 0;
            Quantite q = 4242;
            const Mots::Lu lu = mots.suivant(q);
            if (i == tout.size()) {
                if (lu != Mots::Lu::fin || mots.erreur() != 0)
                    faute("the end of the words");
                break;
            }
            std::size_t fin = i;
            while (fin < tout.size() && !blanc(tout[fin]))
                ++fin;
            const std::string_view mot = tout.substr(i, fin - i);
            Quantite attendu = 4242;
            const bool nombre = lireMot(mot, attendu);
            if (mots.ligne() != ligne)
                faute("the line of a word");
            if (lu != (nombre ? Mots::Lu::nombre : Mots::Lu::refuse) || q != attendu)
                faute("a word accepted or not");
            if (!nombre) {
                const std::string_view debut = mots.debut();
                if (mots.coupe() != (mot.size() > Mots::citationMax) || debut.size() > Mots::citationMax ||
                    debut.size() + 3 < std::min(mot.size(), Mots::citationMax) || mot.substr(0, debut.size()) != debut ||
                    (!mots.coupe() && debut != mot))
                    faute("the quote of a refused word");
                break;
            }
            i = fin;
        }
    }
    return 0;
}
