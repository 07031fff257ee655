// The whole dialogue, in-process, with arbitrary bytes as its input.
// For every input it must end, and everything it writes must be one of the
// program's own lines, in the order of a cycle, with result lines whose
// figures hold together.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue.hpp"
#include "sortie.hpp"
#include "menu.h"

namespace {

// What the dialogue sent, in the order sent.
std::string envoye;

// Pieces are simply joined, so how the output was cut into sends is not checked, only its bytes
// and their order.
bool recevoir(std::string_view texte)
{
    envoye += texte;
    return true;
}

// Aborting is what makes the fuzzer record the input as a failure. Since this never returns,
// callers may rely on the condition they tested from there on. The view has no terminating null,
// hence the explicit length in the format.
[[noreturn]] void faute(const char* quoi, std::string_view ligne = {})
{
    std::fprintf(stderr, "dialogue: %s: \"%.*s\"\n", quoi, static_cast<int>(ligne.size()), ligne.data());
    std::abort();
}

// Takes `litteral` off the front of `s`.
bool prendre(std::string_view& s, std::string_view litteral)
{
    // substr stops at the end of a short s, which then compares unequal; on a mismatch s is left
    // as it was.
    if (s.substr(0, litteral.size()) != litteral)
        return false;
    s.remove_prefix(litteral.size());
    return true;
}

// Takes a number written as the program writes them: an optional '-', then
// digits without leading zeros, within 32 bits.
bool nombre(std::string_view& s, std::int64_t& v)
{
    const bool negatif = prendre(s, "-");
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9')
        ++n;
    // The sign is already gone here, so "007" and "-0" are refused while "0" passes. Ten digits
    // are enough for 2147483648 and keep the sum below far inside 64 bits.
    if (n == 0 || n > 10 || (n > 1 && s[0] == '0') || (negatif && s.substr(0, n) == "0"))
        return false;
    v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = v * 10 + (s[i] - '0');
    v = negatif ? -v : v;
    s.remove_prefix(n);
    // The range is judged after the sign is applied: -2147483648 passes, 2147483648 does not. By
    // then s has moved on even when the answer is false, so a caller must give up on the line.
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Zero fits either sign because it is written without one: -3661 seconds break down into 0 days,
// then -1, -1 and -1.
bool memeSigne(std::int64_t composante, std::int64_t montant)
{
    return composante == 0 || (composante < 0) == (montant < 0);
}

void verifierSecondes(std::string_view ligne)
{
    std::string_view s = ligne;
    std::int64_t x, j, h, m, sec;
    // The chain stops at the first mismatch and leaves later figures unset; faute not returning is
    // what keeps them from being read below.
    if (!(nombre(s, x) && prendre(s, " secondes font ") && nombre(s, j) && prendre(s, " jours, ") &&
          nombre(s, h) && prendre(s, " heures, ") && nombre(s, m) && prendre(s, " minutes et ") &&
          nombre(s, sec) && prendre(s, " secondes.") && s.empty()))
        faute("malformed breakdown", ligne);
    // Done in 64 bits, since a day count anywhere in the 32-bit range times 86400 would overflow
    // an int.
    if (j * 86400 + h * 3600 + m * 60 + sec != x)
        faute("breakdown does not add up", ligne);
    if (!(memeSigne(j, x) && memeSigne(h, x) && memeSigne(m, x) && memeSigne(sec, x)))
        faute("breakdown signs", ligne);
    // The sum alone would accept 86400 as 0 days and 24 hours; these bounds leave one valid
    // breakdown. Days have no bound of their own.
    if (h <= -24 || h >= 24 || m <= -60 || m >= 60 || sec <= -60 || sec >= 60)
        faute("breakdown out of its unit", ligne);
}

void verifierMinutes(std::string_view ligne)
{
    std::string_view s = ligne;
    std::int64_t x, j, h, m;
    if (!(nombre(s, x) && prendre(s, " minutes font ") && nombre(s, j) && prendre(s, " jours, ") &&
          nombre(s, h) && prendre(s, " heures et ") && nombre(s, m) && prendre(s, " minutes.") && s.empty()))
        faute("malformed breakdown", ligne);
    // For 1441 the line must read 1 day, 0 hours, 1 minute: 1440 + 0 + 1.
    if (j * 1440 + h * 60 + m != x)
        faute("breakdown does not add up", ligne);
    if (!(memeSigne(j, x) && memeSigne(h, x) && memeSigne(m, x)))
        faute("breakdown signs", ligne);
    if (h <= -24 || h >= 24 || m <= -60 || m >= 60)
        faute("breakdown out of its unit", ligne);
}

// Only the form and the 32-bit range are checked, as the numbers typed are not known here. unite
// carries its leading space and final full stop.
void verifierTotal(std::string_view ligne, std::string_view unite)
{
    std::string_view s = ligne;
    std::int64_t t;
    if (!(prendre(s, "Cela fait ") && nombre(s, t) && prendre(s, unite) && s.empty()))
        faute("malformed total", ligne);
}

// The empty entries are the blank lines: one after the greeting, two after the version.
const std::vector<std::string_view> enTete = {
    "Bienvenue dans le convertisseur de dur\xC3\xA9" "es. Bonne journ\xC3\xA9" "e !", "", "Version " DUREES_VERSION, "",
    ""};
const std::vector<std::string_view> menu = {MENU_1, MENU_2, MENU_3, MENU_4};
constexpr std::string_view question = "Voulez continuer ?(tapez 1 si oui, tapez 0 si non)";

void verifier(std::string_view sortie, std::size_t tailleEntree)
{
    if (sortie.empty() || sortie.back() != '\n')
        faute("output does not end with a line end", sortie.substr(sortie.size() > 80 ? sortie.size() - 80 : 0));
    std::vector<std::string_view> lignes;
    for (std::size_t debut = 0; debut < sortie.size();) {
        // find cannot fail, because the output was just shown to end with a line end. The pieces
        // are views into sortie, whose bytes must stay put until the check is over.
        const std::size_t fin = sortie.find('\n', debut);
        lignes.push_back(sortie.substr(debut, fin - debut));
        debut = fin + 1;
    }

    std::size_t i = 0;
    auto attendre = [&](std::string_view texte) {
        if (i >= lignes.size() || lignes[i] != texte)
            faute("expected line missing", texte);
        ++i;
    };
    auto suivante = [&]() -> std::string_view {
        if (i >= lignes.size())
            faute("output ends in the middle of a cycle");
        return lignes[i++];
    };

    for (auto l : enTete)
        attendre(l);
    std::size_t cycles = 0;
    // The end of the output is accepted only here, between cycles; anywhere inside one, attendre
    // or suivante reports it.
    while (i < lignes.size()) {
        ++cycles;
        for (auto l : menu)
            attendre(l);
        // The first line after the menu tells which branch the dialogue took. Whole lines are
        // compared because the prompt for seconds in a total is also the beginning of the one for
        // a breakdown.
        const std::string_view apres = suivante();
        if (apres == "Vous avez fait un choix non valable") {
            attendre("");
        } else if (apres == "Tapez le nombre de secondes que vous voulez transformer") {
            verifierSecondes(suivante());
        } else if (apres == "Tapez le nombre de minutes que vous voulez transformer") {
            verifierMinutes(suivante());
        } else if (apres == "Tapez le nombre de secondes") {
            attendre("Tapez le nombre de minutes");
            attendre("Tapez le nombre de heures");
            attendre("Tapez le nombre de jours");
            verifierTotal(suivante(), " secondes.");
        } else if (apres == "Tapez le nombre de minutes") {
            attendre("Tapez le nombre de heures");
            attendre("Tapez le nombre de jours");
            verifierTotal(suivante(), " minutes.");
        } else {
            faute("unknown line after the menu", apres);
        }
        // A refused choice leads to the question too, so every cycle closes the same way.
        attendre(question);
    }
    // Every cycle but the last uses up input.
    if (cycles == 0 || cycles > tailleEntree + 1)
        faute("number of cycles");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille)
{
    std::string octets(reinterpret_cast<const char*>(data), taille);
    // fmemopen may refuse a size of zero, so an empty input is read from /dev/null.
    std::FILE* entree = taille == 0 ? std::fopen("/dev/null", "r") : fmemopen(octets.data(), taille, "r");
    // The string outlives each run; without this, the previous run's output would be checked
    // again.
    envoye.clear();
    {
        // The inner block destroys sortie before envoye is checked, so nothing can be added to it
        // during the check.
        Sortie sortie(recevoir);
        dialogue(entree, sortie);
    }
    std::fclose(entree);

    verifier(envoye, taille);
    return 0;
}
