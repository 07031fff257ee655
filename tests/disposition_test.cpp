// The room that a line takes on the screen, on its own: where the cursor
// shows at a width as the editor lays the line out, and once a terminal that
// rewraps its text has taken it to another width; the rows back to the
// line's start, from where the terminal says its cursor is; the columns of
// one character. A layout that loops is stopped by an alarm, which fails
// the row.

#include <gtest/gtest.h>

#include "nomsDesCas.h"
#include "rangeeEnLocale.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "disposition.hpp"

// A place as a failure shows it: {row, column}. In Place's namespace, for
// GoogleTest to find.
static void PrintTo(const Place& place, std::ostream* sortie)
{
    *sortie << '{' << place.rang << ", " << place.colonne << '}';
}

namespace {

class Disposition_ : public RangeeEnLocale {};

template <class Cas>
class Table : public Disposition_, public testing::WithParamInterface<Cas> {
};

// The room that a line takes, in C.UTF-8: where the cursor shows at a
// width, as the editor lays the line out, and once a terminal that rewraps
// has taken it to another width. Rows and columns count from 0.
struct CasPlace {
    const char* nom;
    std::wstring ligne;
    std::size_t curseur;
    int avant;
    Place place;  // at `avant` columns
    int apres;
    Place repliee;  // rewrapped to `apres` columns
};

const std::wstring eAigus(70, L'é');
const std::wstring chiffres(100, L'7');
const std::wstring larges(28, L'日');

const CasPlace casPlaces[] = {
    {"digits, wider", chiffres, 100, 60, {1, 40}, 120, {0, 100}},
    {"digits, narrower", chiffres, 100, 60, {1, 40}, 40, {2, 20}},
    {"digits, the cursor in the middle", chiffres, 50, 60, {0, 50}, 40, {1, 10}},
    {"a row filled to its end", std::wstring(60, L'7'), 60, 60, {1, 0}, 120, {0, 60}},
    {"e acutes take a column each", eAigus, 70, 60, {1, 10}, 120, {0, 70}},
    {"wide letters take two", std::wstring(40, L'日'), 40, 60, {1, 20}, 40, {2, 0}},
    // At an odd width a wide letter that does not fit goes to the next row,
    // and the blank it leaves is text for a terminal that rewraps.
    {"a wide letter that does not fit", larges, 28, 55, {1, 2}, 120, {0, 57}},
    {"the cursor on a wide letter that does not fit", larges, 27, 55, {1, 0}, 120, {0, 55}},
    {"the cursor on a wide letter that fills its row", std::wstring(30, L'日'), 29, 60, {0, 58}, 120, {0, 58}},
    {"the cursor on a wide letter that no longer fits, rewrapped", std::wstring(40, L'日'), 27, 60, {0, 54}, 55,
     {1, 0}},
    {"a control character shows as two", L"a\x01" L"b", 3, 80, {0, 4}, 2, {2, 0}},
    {"a tab goes to the next tab stop", L"a\tb", 3, 80, {0, 9}, 4, {2, 1}},
    {"a combining accent takes none", L"e\u0301x", 3, 80, {0, 2}, 1, {2, 0}},
};

using UneLigne = Table<CasPlace>;

TEST_P(UneLigne, PrendSaPlaceALEcran)
{
    const CasPlace& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(locale("C.UTF-8"));
    EXPECT_EQ(placeDuCurseur(c.ligne, c.curseur, c.avant), c.place);
    EXPECT_EQ(placeRepliee(c.ligne, c.curseur, c.avant, c.apres), c.repliee);
}

INSTANTIATE_TEST_SUITE_P(Disposition, UneLigne, testing::ValuesIn(casPlaces), nomDuCas<CasPlace>);

// Where the cursor shows, for lines that only the editor lays out: a line
// feed (typed after Ctrl-V) ends its row, and the cursor after the last
// character reads nothing past the line, whatever the memory holds there.
struct CasCurseur {
    const char* nom;
    std::wstring_view ligne;
    std::size_t curseur;
    int colonnes;
    Place place;
};

const CasCurseur casCurseurs[] = {
    {"a line feed starts a row", L"1\n2", 3, 80, {1, 1}},
    {"the cursor on a line feed", L"1\n2", 1, 80, {0, 1}},
    {"the cursor after the last character, a wide one beyond", std::wstring_view(L"1日", 1), 1, 2, {0, 1}},
    {"the cursor on a wide letter that does not fit", L"1日", 1, 2, {1, 0}},
};

using UnCurseur = Table<CasCurseur>;

TEST_P(UnCurseur, SeMontreOuLEditeurLePlace)
{
    const CasCurseur& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(locale("C.UTF-8"));
    EXPECT_EQ(placeDuCurseur(c.ligne, c.curseur, c.colonnes), c.place);
}

INSTANTIATE_TEST_SUITE_P(Disposition, UnCurseur, testing::ValuesIn(casCurseurs), nomDuCas<CasCurseur>);

// The rows between the cursor and the line's start at a new width, from
// where the terminal says its cursor is. 150 digits, the cursor at the end,
// from 100 columns to 40: a terminal that leaves its text has the cursor on
// row 1, its column cut to the last one, or just past it, as xterm reports
// a cursor that waits at the end of a row; one that rewraps has it on row 3,
// at column 30. From 40 columns to 30 the digits fill their rows exactly:
// tmux may leave the cursor at the end of the row above the next one's
// start, or just past it.
struct CasRangs {
    const char* nom;
    Place gardee;
    Place repliee;
    int colonnes;
    std::optional<Place> position;  // nothing: no answer
    std::optional<int> rangs;       // nothing: not to be told
    Genre avant = Genre::inconnu;  // what earlier answers showed
    Genre apres = avant;           // and with this one
};

const CasRangs casRangs[] = {
    {"no answer, taken for a terminal that leaves its text", {1, 50}, {3, 30}, 40, std::nullopt, 1},
    {"left, the cursor at the last column", {1, 50}, {3, 30}, 40, Place{1, 39}, 1, Genre::inconnu, Genre::garde},
    {"left, the cursor just past the last column", {1, 50}, {3, 30}, 40, Place{1, 40}, 1, Genre::inconnu, Genre::garde},
    {"rewrapped", {1, 50}, {3, 30}, 40, Place{1, 30}, 3, Genre::inconnu, Genre::replie},
    {"left, by a terminal that rewrapped before", {1, 50}, {3, 30}, 40, Place{1, 39}, 1, Genre::replie, Genre::garde},
    {"a column that fits neither, taken for rewrapped", {1, 50}, {3, 30}, 40, Place{1, 12}, 3},
    {"a column that fits neither, by a terminal that left its text before", {1, 50}, {3, 30}, 40, Place{1, 12}, 3,
     Genre::garde},
    {"a column that fits both, before any answer told the kind", {1, 30}, {2, 30}, 50, Place{2, 30}, std::nullopt},
    {"a column that fits both, by a terminal that left its text before", {1, 30}, {2, 30}, 50, Place{2, 30}, 1,
     Genre::garde},
    {"a column that fits both, by a terminal that rewrapped before", {1, 30}, {2, 30}, 50, Place{2, 30}, 2,
     Genre::replie},
    {"the same rows either way", {1, 20}, {1, 30}, 50, Place{5, 7}, 1},
    {"the same rows, left, told by the column", {1, 40}, {1, 30}, 70, Place{5, 40}, 1, Genre::inconnu, Genre::garde},
    {"the same rows, rewrapped, told by the column", {1, 40}, {1, 30}, 70, Place{5, 30}, 1, Genre::inconnu,
     Genre::replie},
    {"rewrapped to fill the rows, the cursor at the end of the row above", {3, 30}, {5, 0}, 30, Place{4, 29},
     std::nullopt},
    {"rewrapped to fill the rows, the cursor just past the row above", {3, 30}, {5, 0}, 30, Place{4, 30},
     std::nullopt},
    {"rewrapped to fill the rows, the cursor at the end of the row above, the same row either way", {4, 40}, {5, 0},
     30, Place{4, 29}, 4},
    {"rewrapped to fill the rows, the cursor at the end of the row above, by a terminal that rewrapped before",
     {3, 30}, {5, 0}, 30, Place{4, 29}, 4, Genre::replie},
    {"rewrapped to fill the rows, the cursor at the end of the row above, by a terminal that left its text before",
     {3, 30}, {5, 0}, 30, Place{4, 29}, 3, Genre::garde},
    {"rewrapped to fill the rows, the cursor at the next row's start", {3, 30}, {5, 0}, 30, Place{5, 0}, 5, Genre::inconnu, Genre::replie},
    // 30 digits from 24 columns to 30: on row 1 either way, but a terminal
    // that rewraps may leave its cursor at the end of row 0.
    {"the same row, filled exactly, the cursor at the end of the row above", {1, 6}, {1, 0}, 30, Place{4, 29}, 0,
     Genre::inconnu, Genre::replie},
    {"the same row, filled exactly, the cursor just past the row above", {1, 6}, {1, 0}, 30, Place{4, 30}, 0,
     Genre::inconnu, Genre::replie},
    {"the same row, filled exactly, the cursor at the next row's start", {1, 6}, {1, 0}, 30, Place{5, 0}, 1,
     Genre::inconnu, Genre::replie},
    {"the same row, filled exactly, left", {1, 6}, {1, 0}, 30, Place{5, 6}, 1, Genre::inconnu, Genre::garde},
};

using LesRangs = Table<CasRangs>;

TEST_P(LesRangs, VontJusquAuDebutDeLaLigne)
{
    const CasRangs& c = GetParam();
    Genre genre = c.avant;
    EXPECT_EQ(rangsJusquAuDebut(c.gardee, c.repliee, c.colonnes, c.position, genre), c.rangs);
    EXPECT_EQ(genre, c.apres);
}

INSTANTIATE_TEST_SUITE_P(Disposition, LesRangs, testing::ValuesIn(casRangs), nomDuCas<CasRangs>);

// Whether, on one row, the two kinds of terminal put the cursor on
// different columns, so that an answer tells the kind.
struct CasGenres {
    const char* nom;
    Place gardee;
    Place repliee;
    int colonnes;
    bool distincts;
};

const CasGenres casGenres[] = {
    {"different columns", {1, 40}, {1, 30}, 70, true},
    {"the same column", {1, 40}, {1, 40}, 70, false},
    {"a column cut to the last one, where the rewrapped cursor is", {1, 50}, {1, 29}, 30, false},
    {"a column cut to the last one, the rewrapped cursor before it", {1, 50}, {1, 28}, 30, true},
    {"different rows, which ask anyway", {1, 50}, {3, 30}, 40, false},
};

using LesGenres = Table<CasGenres>;

TEST_P(LesGenres, SeDistinguentParLaColonne)
{
    const CasGenres& c = GetParam();
    EXPECT_EQ(genresDistincts(c.gardee, c.repliee, c.colonnes), c.distincts);
}

INSTANTIATE_TEST_SUITE_P(Disposition, LesGenres, testing::ValuesIn(casGenres), nomDuCas<CasGenres>);

// The columns of one character, as the editor draws it.
TEST_F(Disposition_, LaLargeurDUnCaractere)
{
    ASSERT_NO_FATAL_FAILURE(locale("C.UTF-8"));
    const std::pair<wchar_t, int> largeurs[] = {
        {L'a', 1}, {L'é', 1}, {L'日', 2}, {L'\x01', 2}, {L'\x7f', 2}, {L'\u0085', 2}, {L'\u0301', 0},
        {L'\t', 1}, {L'\u0378', 7}, {L'\U000E0080', 8},
    };
    for (const auto& [caractere, colonnes] : largeurs)
        EXPECT_EQ(largeur(caractere), colonnes) << "U+" << std::hex << static_cast<unsigned>(caractere);
}

}  // namespace
