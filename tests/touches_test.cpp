// The key reader on its own, driven by a scripted source of bytes instead of
// a terminal: what comes out, character by character, for the bytes a
// person's terminal sends in each locale that a fresh Debian has (C and
// C.UTF-8); a read of 0 bytes (the end of input) and a failed read in every
// place of a character; the keys kept for later; and the terminal's answer
// to "where is the cursor". A reader that loops instead of reading is
// stopped by an alarm, which fails the row.

#include <gtest/gtest.h>

#include "nomsDesCas.h"
#include "rangeeEnLocale.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "touches.hpp"

namespace {

using namespace std::string_literals;

// One read of the script: bytes, or a read of 0 (the end of input), or a
// read that fails. Or a pause before the next read: its bytes come a moment
// later, within any wait of the reader's but not at once; or too late for
// any wait short of the reader's wait for a key.
constexpr std::string_view fin = "<fin>";
constexpr std::string_view echec = "<echec>";
constexpr std::string_view unMomentPlusTard = "<un moment plus tard>";
constexpr std::string_view tropTard = "<trop tard>";

// What a read of the reader gives: a character, or these two, which no
// character is.
constexpr wchar_t FIN = 0x110000;
constexpr wchar_t ECHEC = 0x110001;

// A source that gives its reads in turn, and has nothing more once they are
// all given.
struct Script {
    std::vector<std::string> lectures;
    std::size_t suivante = 0;
    std::size_t dansLaLecture = 0;
    int attentes = 0;

    // Whether the script is at a pause, not yet over.
    bool enPause(std::string_view pause) const { return suivante < lectures.size() && lectures[suivante] == pause; }

    SourceDeTouches source()
    {
        return {[this] {
                    ++attentes;
                    if (enPause(unMomentPlusTard) || enPause(tropTard))
                        ++suivante;
                },
                [this](std::chrono::steady_clock::time_point limite) {
                    if (enPause(unMomentPlusTard) && limite > std::chrono::steady_clock::now())
                        ++suivante;
                    return suivante < lectures.size() && !enPause(unMomentPlusTard) && !enPause(tropTard);
                },
                [this](char* tampon, std::size_t taille) -> ssize_t {
                    if (suivante == lectures.size()) {
                        ADD_FAILURE() << "read past the script";
                        return 0;
                    }
                    if (enPause(unMomentPlusTard) || enPause(tropTard)) {
                        ADD_FAILURE() << "read during a pause, without waiting";
                        return 0;
                    }
                    const std::string& l = lectures[suivante];
                    if (l == fin || l == echec) {
                        ++suivante;
                        errno = EIO;
                        return l == fin ? 0 : -1;
                    }
                    const std::size_t n = std::min(taille, l.size() - dansLaLecture);
                    l.copy(tampon, n, dansLaLecture);
                    dansLaLecture += n;
                    if (dansLaLecture == l.size()) {
                        ++suivante;
                        dansLaLecture = 0;
                    }
                    return static_cast<ssize_t>(n);
                }};
    }
};

class Touches_ : public RangeeEnLocale {};

template <class Cas>
class Table : public Touches_, public testing::WithParamInterface<Cas> {
};

// Each row: the locale, the reads, whether what the source holds is first
// kept for later (as right after a line), and what the reader gives, read
// after read. Every read of the script is taken, none more.
struct CasLecture {
    const char* nom;
    const char* locale;
    std::vector<std::string> lectures;
    std::wstring attendu;
    bool garderDAbord = false;
};

const CasLecture casLectures[] = {
    {"digits", "C.UTF-8", {"12"}, L"12"},
    {"an e acute in one read", "C.UTF-8", {"\xc3\xa9"}, L"é"},
    {"an e acute byte by byte", "C.UTF-8", {"\xc3", "\xa9"}, L"é"},
    {"a letter of three bytes", "C.UTF-8", {"\xe6\x97\xa5"}, L"日"},
    {"a letter of four bytes, byte by byte", "C.UTF-8", {"\xf0", "\x9f", "\x98", "\x80"}, L"\U0001F600"},
    {"a NUL is a key", "C.UTF-8", {"1\0"s "2"}, L"1\0"s L"2"},
    // Bytes that make no character are dropped; the key after them is kept.
    {"a byte that continues nothing", "C.UTF-8", {"1\xa9" "2"}, L"12"},
    {"a lead byte before a digit", "C.UTF-8", {"1\xe9" "2"}, L"12"},
    {"a lead byte before a letter of two bytes", "C.UTF-8", {"\xe9\xc3\xa9"}, L"é"},
    {"a lead byte before a letter of three bytes", "C.UTF-8", {"\xc3\xe6\x97\xa5" "1"}, L"日1"},
    {"a letter of three bytes cut short by a digit", "C.UTF-8", {"\xe6\x97" "1"}, L"1"},
    {"a letter of four bytes cut short by an e acute", "C.UTF-8", {"\xf0\x9f\x98\xc3\xa9"}, L"é"},
    {"an overlong form", "C.UTF-8", {"\xc0\xaf" "x"}, L"x"},
    {"a surrogate", "C.UTF-8", {"\xed\xa0\x80" "x"}, L"x"},
    {"ASCII in the C locale", "C", {"a1"}, L"a1"},
    {"an e acute in the C locale", "C", {"1\xc3\xa9" "2"}, L"12"},
    {"a lead byte before a letter in the C locale", "C", {"\xe9\xc3\xa9" "2"}, L"2"},
    // A read of 0 bytes, in every place: the end of input, the bytes of a
    // character begun dropped; the next read starts afresh.
    {"the end of input first", "C.UTF-8", {std::string(fin), "1"}, {FIN, L'1'}},
    {"the end of input after 1 byte of 2", "C.UTF-8", {"\xc3", std::string(fin), "1"}, {FIN, L'1'}},
    {"the end of input after 1 byte of 3", "C.UTF-8", {"\xe6", std::string(fin), "1"}, {FIN, L'1'}},
    {"the end of input after 2 bytes of 3", "C.UTF-8", {"\xe6\x97", std::string(fin), "\xe6\x97\xa5"},
     {FIN, L'日'}},
    {"the end of input after 3 bytes of 4", "C.UTF-8", {"\xf0\x9f\x98", std::string(fin), "1"}, {FIN, L'1'}},
    {"the end of input after a character", "C.UTF-8", {"\xc3\xa9", std::string(fin)}, {L'é', FIN}},
    {"the end of input in the C locale", "C", {"a", std::string(fin)}, {L'a', FIN}},
    {"a failed read after 1 byte of 2", "C.UTF-8", {"\xc3", std::string(echec), "1"}, {ECHEC, L'1'}},
    {"a failed read first", "C.UTF-8", {std::string(echec)}, {ECHEC}},
    // Kept for later, right after a line: all that waits, then the reader
    // takes it before the source; a read of 0 bytes there is the key that
    // ends the input, and what comes after it waits for the reader.
    {"kept keys come first", "C.UTF-8", {"5\n", "\xc3\xa9"}, L"5\né", true},
    {"an end of input typed after a line", "C.UTF-8", {"5\n", std::string(fin), "9"}, L"5\n\x04" L"9", true},
    {"an end of input alone after a line", "C.UTF-8", {std::string(fin)}, L"\x04", true},
    {"a letter split across kept keys and the source", "C.UTF-8", {"1\xe6", std::string(fin), "2"},
     L"1\x04" L"2", true},
};

using LesOctets = Table<CasLecture>;

TEST_P(LesOctets, DonnentLesCaracteres)
{
    const CasLecture& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(locale(c.locale));
    Script script{c.lectures};
    Touches touches{script.source(), {}, 0};
    if (c.garderDAbord)
        garderCeQuiAttend(touches);
    std::wstring lu;
    while (aDesTouches(touches) || script.suivante < script.lectures.size()) {
        wchar_t caractere = L'?';
        const int n = lireCaractere(touches, caractere);
        lu += n == 1 ? caractere : n == 0 ? FIN : ECHEC;
        ASSERT_LE(lu.size(), c.attendu.size()) << "more than expected";
    }
    EXPECT_EQ(lu, c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Touches, LesOctets, testing::ValuesIn(casLectures), nomDuCas<CasLecture>);

// A paste of 4 MiB is taken in one pass: taking keys one by one from
// the front of the kept ones must not move all the others each time (the
// row's alarm stops a reader that does).
TEST_F(Touches_, UnLongCollageSePrendEnUnePasse)
{
    ASSERT_NO_FATAL_FAILURE(locale("C.UTF-8"));
    const std::string colle(std::size_t{4} << 20, '7');
    Script script{{colle}};
    Touches touches{script.source(), {}, 0};
    garderCeQuiAttend(touches);
    std::size_t septs = 0;
    for (wchar_t c = 0; aDesTouches(touches) && lireCaractere(touches, c) == 1;)
        septs += c == L'7';
    EXPECT_EQ(septs, colle.size());
    EXPECT_EQ(script.attentes, 0) << "the reader waited although keys were kept";
}

// The terminal's answer to "where is the cursor" (ESC [ row ; column R),
// among keys typed meanwhile: the place, counted from 0, and the keys kept
// for later, in their order, without the answer.
struct CasPosition {
    const char* nom;
    std::vector<std::string> lectures;
    std::optional<Place> place;
    std::string gardees;
};

const CasPosition casPositions[] = {
    {"the answer alone", {"\x1b[12;5R"}, Place{11, 4}, ""},
    {"the answer in two reads", {"\x1b[1", "2;40R"}, Place{11, 39}, ""},
    {"keys before and after it", {"ab\x1b[3;7Rcd"}, Place{2, 6}, "abcd"},
    {"an arrow before it", {"\x1b[A\x1b[2;2R"}, Place{1, 1}, "\x1b[A"},
    {"no answer: the keys are kept", {"xy"}, std::nullopt, "xy"},
    {"something like an answer is a key", {"\x1b[;5R\x1b[5R"}, std::nullopt, "\x1b[;5R\x1b[5R"},
    {"numbers of four digits", {"\x1b[1000;9999R"}, Place{999, 9998}, ""},
    {"a number of five digits is a key", {"\x1b[10000;1R"}, std::nullopt, "\x1b[10000;1R"},
    {"the first column", {"\x1b[7;1R"}, Place{6, 0}, ""},
    {"the end of input before it", {"a", std::string(fin)}, std::nullopt, "a\x04"},
    {"a failed read before it", {"a", std::string(echec)}, std::nullopt, "a"},
};

using LaPosition = Table<CasPosition>;

TEST_P(LaPosition, EstLueParmiLesTouches)
{
    const CasPosition& c = GetParam();
    Script script{c.lectures};
    Touches touches{script.source(), "k", 0};
    // The script never makes the reader wait; with no time at all, a row
    // would depend on whether a millisecond passes between two reads, as it
    // may on a loaded machine or under an emulator.
    EXPECT_EQ(attendreLaPosition(touches, std::chrono::seconds{10}), c.place);
    EXPECT_EQ(touches.enAttente.substr(touches.dejaPrises), "k" + c.gardees);
}

INSTANTIATE_TEST_SUITE_P(Touches, LaPosition, testing::ValuesIn(casPositions), nomDuCas<CasPosition>);

// A wait for a key that asks first where the cursor is, as the redraw at a
// new size does: the keys typed meanwhile are kept, and come before those
// that the terminal holds after the wait, whether the answer came or not.
struct CasAttente {
    const char* nom;
    std::vector<std::string> lectures;
    std::wstring attendu;
};

const CasAttente casAttentes[] = {
    {"keys around the answer, then one more", {"7\x1b[3;4R" "8", "9"}, L"789"},
    {"a key, no answer, then one more", {"7", std::string(tropTard), "8"}, L"78"},
};

using UneAttenteQuiDemandeLaPosition = Table<CasAttente>;

TEST_P(UneAttenteQuiDemandeLaPosition, GardeLOrdreDesTouches)
{
    const CasAttente& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(locale("C.UTF-8"));
    Script script{c.lectures};
    Touches touches{script.source(), {}, 0};
    bool demande = false;
    const auto attendre = touches.source.attendre;
    touches.source.attendre = [&] {
        if (!demande) {
            demande = true;
            static_cast<void>(attendreLaPosition(touches, std::chrono::seconds{10}));
        }
        attendre();
    };
    std::wstring lu;
    for (wchar_t caractere = 0; aDesTouches(touches) || script.suivante < script.lectures.size();) {
        ASSERT_EQ(lireCaractere(touches, caractere), 1);
        lu += caractere;
    }
    EXPECT_EQ(lu, c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Touches, UneAttenteQuiDemandeLaPosition, testing::ValuesIn(casAttentes),
                         nomDuCas<CasAttente>);

// An answer that comes after its question was given up (here "a" came
// instead, in time): dropped when it comes, whole and alone, one for each
// question; keys that only begin like it are kept.
struct CasRetard {
    const char* nom;
    std::vector<std::string> lectures;  // after the question
    std::wstring attendu;
};

const CasRetard casRetards[] = {
    {"the late answer is dropped", {"\x1b[3;4R" "b"}, L"ab"},
    {"the late answer in two reads", {"\x1b[3", ";4Rb"}, L"ab"},
    {"an arrow is kept", {"\x1b[A" "b"}, L"a\x1b[Ab"},
    {"Escape alone is kept", {"\x1b"}, L"a\x1b"},
    {"one question, one answer dropped", {"\x1b[3;4R\x1b[5;6R"}, L"a\x1b[5;6R"},
    // Its bytes split across two reads, the rest a moment later: the rest
    // is waited for, a short while.
    {"the late answer's rest a moment later", {"\x1b[24;", std::string(unMomentPlusTard), "80Rb"}, L"ab"},
    {"the late answer's R a moment later", {"\x1b[24;80", std::string(unMomentPlusTard), "Rb"}, L"ab"},
    {"the late answer after its Escape, a moment later", {"\x1b", std::string(unMomentPlusTard), "[24;80Rb"},
     L"ab"},
    {"a rest too late is keys", {"\x1b[24;", std::string(tropTard), "80R"}, L"a\x1b[24;80R"},
    {"Escape, then a key too late", {"\x1b", std::string(tropTard), "b"}, L"a\x1b" L"b"},
    {"a late answer of two-digit numbers", {"\x1b[24;80Rb"}, L"ab"},
    {"a late answer of four-digit numbers", {"\x1b[1000;9999Rb"}, L"ab"},
    {"a late answer at the first column", {"\x1b[24;1Rb"}, L"ab"},
    // Something that stops looking like an answer at its fifth digit is
    // keys; the late answer right after it is still dropped.
    {"a number of five digits, then the late answer", {"\x1b[10000\x1b[3;4Rb"}, L"a\x1b[10000b"},
};

using UneReponseEnRetard = Table<CasRetard>;

TEST_P(UneReponseEnRetard, NEstPasUneTouche)
{
    const CasRetard& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(locale("C.UTF-8"));
    Script script{{"a"}};
    Touches touches{script.source(), {}, 0};
    ASSERT_EQ(attendreLaPosition(touches, std::chrono::milliseconds{0}), std::nullopt);
    script.lectures.insert(script.lectures.end(), c.lectures.begin(), c.lectures.end());
    std::wstring lu;
    for (wchar_t caractere = 0; aDesTouches(touches) || script.suivante < script.lectures.size();) {
        ASSERT_EQ(lireCaractere(touches, caractere), 1);
        lu += caractere;
    }
    EXPECT_EQ(lu, c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Touches, UneReponseEnRetard, testing::ValuesIn(casRetards), nomDuCas<CasRetard>);

}  // namespace
