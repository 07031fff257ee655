// The room that the edited line takes on the screen: see disposition.hpp.

#include "disposition.hpp"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Text laid out on rows as the editor lays it: each cell, one or more
// columns, goes to the next row when it does not fit, the rest of the row
// left blank. The cells laid, blanks included, are traced when asked.
struct MiseEnRangs {
    int colonnes;
    Place place{};
    std::vector<int>* trace = nullptr;
    // Set before the cursor's character is laid: the index in the trace of
    // its first cell, blanks before it left out.
    bool marquer = false;
    std::size_t marque = 0;

    void avancer(int largeurCellule)
    {
        if (trace != nullptr)
            trace->push_back(largeurCellule);
        place.colonne += largeurCellule;
        if (place.colonne >= colonnes)
            place = {place.rang + 1, 0};
    }

    // One cell, on the next row when it does not fit on this one.
    void placerCellule(int largeurCellule)
    {
        largeurCellule = std::min(largeurCellule, colonnes);
        while (place.colonne + largeurCellule > colonnes)
            avancer(1);
        if (marquer && trace != nullptr)
            marque = trace->size();
        marquer = false;
        avancer(largeurCellule);
    }
};

constexpr int tabulation = 8;

// One character, drawn as the editor draws it: a tab as blanks up to the
// next tab stop, a line feed as the end of the row, a control as two cells
// (^X), a character that cannot be printed as \U+XXXX, one cell a column
// each; any other as one cell as wide as the locale says.
void dessiner(MiseEnRangs& mise, wchar_t caractere)
{
    if (caractere == L'\t') {
        do
            mise.placerCellule(1);
        while (mise.place.colonne % tabulation != 0);
    } else if (caractere == L'\n') {
        mise.place = {mise.place.rang + 1, 0};
    } else if (const int l = largeur(caractere); std::iswprint(static_cast<wint_t>(caractere)) != 0) {
        mise.placerCellule(l);
    } else {
        for (int i = 0; i < l; ++i)
            mise.placerCellule(1);
    }
}

// The cursor on the character at `curseur`, laid from `place`: a wide
// character that does not fit at the end of the row shows, with the cursor
// on it, on the next.
Place placeDevant(Place place, int colonnes, std::wstring_view ligne, std::size_t curseur)
{
    if (curseur < ligne.size() && std::iswprint(static_cast<wint_t>(ligne[curseur])) != 0) {
        if (const int l = largeur(ligne[curseur]); l > 1 && place.colonne + l > colonnes)
            return {place.rang + 1, 0};
    }
    return place;
}

}  // namespace

int largeur(wchar_t caractere)
{
    const auto c = static_cast<wint_t>(caractere);
    if (caractere == L'\t')
        return 1;
    if (caractere == L'\n')
        return 0;
    if (c < 0x100 && std::iswcntrl(c) != 0)
        return 2;
    if (std::iswprint(c) != 0)
        return std::max(wcwidth(caractere), 0);
    return static_cast<std::uint32_t>(c) > 0xffff ? 8 : 7;
}

Place placeDuCurseur(std::wstring_view ligne, std::size_t curseur, int colonnes)
{
    MiseEnRangs mise{colonnes};
    for (std::size_t i = 0; i < curseur && i < ligne.size(); ++i)
        dessiner(mise, ligne[i]);
    return placeDevant(mise.place, colonnes, ligne, curseur);
}

Place placeRepliee(std::wstring_view ligne, std::size_t curseur, int avantRepli, int apres)
{
    std::vector<int> cellules;
    MiseEnRangs mise{avantRepli, {}, &cellules};
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        if (i == curseur) {
            mise.marque = cellules.size();
            mise.marquer = true;
        }
        dessiner(mise, ligne[i]);
    }
    const std::size_t fin = curseur < ligne.size() ? mise.marque : cellules.size();
    MiseEnRangs repliee{apres};
    for (std::size_t i = 0; i < fin; ++i)
        repliee.placerCellule(cellules[i]);
    if (fin < cellules.size() && cellules[fin] > 1 && repliee.place.colonne + cellules[fin] > apres)
        return {repliee.place.rang + 1, 0};
    return repliee.place;
}

bool rangsAmbigus(Place gardee, Place repliee)
{
    return gardee.rang != repliee.rang || (repliee.colonne == 0 && repliee.rang > 0);
}

bool genresDistincts(Place gardee, Place repliee, int colonnes)
{
    return gardee.rang == repliee.rang && std::min(gardee.colonne, colonnes - 1) != repliee.colonne;
}

std::optional<int> rangsJusquAuDebut(Place gardee, Place repliee, int colonnes, std::optional<Place> position,
                                     Genre& genre)
{
    if (!position)
        return gardee.rang;
    const int c = position->colonne;
    const bool garde = c == std::min(gardee.colonne, colonnes - 1) || c == std::min(gardee.colonne, colonnes);
    const bool finDeRangee = repliee.colonne == 0 && repliee.rang > 0 && (c == colonnes - 1 || c == colonnes);
    const bool replie = finDeRangee || c == repliee.colonne;
    if (garde != replie)
        genre = garde ? Genre::garde : Genre::replie;
    if (!rangsAmbigus(gardee, repliee))
        return gardee.rang;
    const int rangsReplies = finDeRangee ? repliee.rang - 1 : repliee.rang;
    if (garde && replie && gardee.rang != rangsReplies && genre == Genre::inconnu)
        return std::nullopt;
    if (garde && (!replie || genre == Genre::garde))
        return gardee.rang;
    return rangsReplies;
}
