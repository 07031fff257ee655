// The program at a terminal that rewraps its text when the width changes,
// as tmux, the VTE-based terminals, Konsole, kitty and Windows Terminal do.
// Each case starts a tmux server of its own, on a socket in the build folder,
// runs the program in a window of a given size, types into it with
// send-keys, and reads what a person sees with capture-pane, row by row,
// with the cursor. tmux answers the program's questions itself. Nothing
// marks the end of a drawing, so a check waits until the screen shows what
// it expects, within a time-out.

#include <gtest/gtest.h>

#include "commandeTmux.h"
#include "nomsDesCas.h"
#include "rangees.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* question = "Tapez le nombre de minutes que vous voulez transformer";

class Tmux : public testing::Test {
protected:
    void SetUp() override
    {
        std::string modele = std::string(DUREES_DOSSIER) + "/tmux-XXXXXX";
        ASSERT_NE(mkdtemp(modele.data()), nullptr) << modele;
        dossier = modele;
    }

    void TearDown() override
    {
        commande("kill-server");
        EXPECT_EQ(std::system(("rm -rf '" + dossier + "'").c_str()), 0) << "the case's folder stays: " << dossier;
    }

    // One tmux command on this case's server (commandeTmux.h).
    std::string commande(const std::string& arguments, bool* reussi = nullptr)
    {
        return commandeTmux(dossier, arguments, reussi);
    }

    testing::AssertionResult lancer(int colonnes)
    {
        bool reussi = false;
        const std::string sortie = commande("new-session -d -s durees -x " + std::to_string(colonnes) +
                                                " -y 24 'exec " DUREES_PROGRAMME "' \\; set-option -g remain-on-exit on"
                                                " \\; pipe-pane -t durees 'cat >>" + dossier + "/sortie'",
                                            &reussi);
        if (!reussi)
            return testing::AssertionFailure() << "tmux did not start: " << sortie;
        return testing::AssertionSuccess();
    }

    // All that the program has written so far.
    std::string sortie() const
    {
        std::ifstream f(dossier + "/sortie", std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    // The window takes a new width; once the program's terminal has it
    // (and the program has been told), the program writes something: its
    // line drawn again.
    testing::AssertionResult redimensionner(int colonnes)
    {
        const std::size_t avant = sortie().size();
        commande("resize-window -t durees -x " + std::to_string(colonnes));
        const bool dessine = surLeTerminal([&](int fd) {
            winsize taille{};
            return ioctl(fd, TIOCGWINSZ, &taille) == 0 && taille.ws_col == colonnes && sortie().size() > avant;
        });
        if (dessine)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the program did not draw at " << colonnes << " columns";
    }

    // Waits until `etat`, asked of the window's own terminal, holds, for at
    // most 10 s. False when it never does, or the terminal cannot be opened.
    template <class Etat>
    bool surLeTerminal(Etat etat)
    {
        std::string tty = afficher("#{pane_tty}");
        tty.erase(tty.find_last_not_of('\n') + 1);
        const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY);
        bool vu = false;
        for (auto limite = std::chrono::steady_clock::now() + 10s;
             fd >= 0 && !vu && std::chrono::steady_clock::now() < limite;) {
            vu = etat(fd);
            if (!vu)
                std::this_thread::sleep_for(2ms);
        }
        if (fd >= 0)
            close(fd);
        return vu;
    }

    std::string afficher(const std::string& format) { return commande("display-message -p -t durees '" + format + "'"); }

    // The window's rows, as a person reads them.
    std::vector<std::string> ecran()
    {
        std::vector<std::string> rangees;
        std::istringstream texte(commande("capture-pane -p -t durees"));
        for (std::string rangee; std::getline(texte, rangee);)
            rangees.push_back(rangee);
        return rangees;
    }

    // Waits until the program reads keys one at a time: the editor, or the
    // pause.
    testing::AssertionResult attendreLesTouches()
    {
        const bool attend = surLeTerminal([](int fd) {
            termios t{};
            return tcgetattr(fd, &t) == 0 && (t.c_lflag & ICANON) == 0;
        });
        if (attend)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the program does not wait for keys";
    }

    // Waits until a row ends with `texte`, then until the program waits for
    // keys.
    testing::AssertionResult attendre(const std::string& texte)
    {
        for (auto limite = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limite;) {
            for (const std::string& rangee : ecran())
                if (rangee.size() >= texte.size() && rangee.compare(rangee.size() - texte.size(), texte.size(), texte) == 0)
                    return attendreLesTouches();
            std::this_thread::sleep_for(10ms);
        }
        return testing::AssertionFailure() << "no \"" << texte << "\" on:\n" << dessin();
    }

    void taper(const std::string& touches) { commande("send-keys -t durees -l '" + touches + "'"); }
    void touche(const std::string& nom) { commande("send-keys -t durees " + nom); }

    std::string dessin()
    {
        std::ostringstream dessin;
        int rang = 0;
        for (const std::string& rangee : ecran()) {
            dessin << (rang < 10 ? " " : "") << rang << " |" << rangee << "|\n";
            ++rang;
        }
        return dessin.str() + "cursor (column, row): " + afficher("#{cursor_x}, #{cursor_y}");
    }

    // Waits until the screen shows `rangees` once, each whole on its row,
    // with nothing under them, and the cursor `rang` rows below the first of
    // them, at `colonne`. False after 10 s.
    testing::AssertionResult montrer(const std::vector<std::string>& rangees, int rang, int colonne)
    {
        for (auto limite = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limite;) {
            const std::vector<std::string> vu = ecran();
            int trouvees = 0;
            std::size_t debut = 0;
            for (std::size_t i = 0; i + rangees.size() <= vu.size(); ++i) {
                bool pareil = true;
                for (std::size_t j = 0; pareil && j < rangees.size(); ++j)
                    pareil = vu[i + j] == rangees[j];
                for (std::size_t j = i + rangees.size(); pareil && j < vu.size(); ++j)
                    pareil = vu[j].empty();
                if (pareil) {
                    ++trouvees;
                    debut = i;
                }
            }
            const std::string attendu = std::to_string(colonne) + " " + std::to_string(static_cast<int>(debut) + rang) + "\n";
            if (trouvees == 1 && afficher("#{cursor_x} #{cursor_y}") == attendu)
                return testing::AssertionSuccess();
            std::this_thread::sleep_for(10ms);
        }
        auto echec = testing::AssertionFailure() << "expected, with nothing under them:\n";
        for (const std::string& texte : rangees)
            echec << "   |" << texte << "|\n";
        return echec << "with the cursor " << rang << " rows below the first, at column " << colonne
                     << "; the screen shows:\n"
                     << dessin();
    }

    // Waits until the screen shows `rangees` from its top row, each whole on
    // its row, and nothing else, with the cursor at `rang`, `colonne`.
    // False after 10 s.
    testing::AssertionResult montrerSeules(const std::vector<std::string>& rangees, int rang, int colonne)
    {
        const std::string attendu = std::to_string(colonne) + " " + std::to_string(rang) + "\n";
        for (auto limite = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limite;) {
            std::vector<std::string> vu = ecran();
            vu.resize(std::max(vu.size(), rangees.size()));
            bool pareil = true;
            for (std::size_t i = 0; pareil && i < vu.size(); ++i)
                pareil = vu[i] == (i < rangees.size() ? rangees[i] : std::string());
            if (pareil && afficher("#{cursor_x} #{cursor_y}") == attendu)
                return testing::AssertionSuccess();
            std::this_thread::sleep_for(10ms);
        }
        auto echec = testing::AssertionFailure() << "expected alone from the top row:\n";
        for (const std::string& texte : rangees)
            echec << "   |" << texte << "|\n";
        return echec << "with the cursor at row " << rang << ", column " << colonne << "; the screen shows:\n"
                     << dessin();
    }

    // The program's exit status once it has ended; -1 after 10 s.
    int attendreFin()
    {
        for (auto limite = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limite;) {
            if (const std::string etat = afficher("#{pane_dead} #{pane_dead_status}"); etat.starts_with("1 "))
                return std::atoi(etat.c_str() + 2);
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    // The common end of a case: Enter, then the next prompt, which ends with
    // `suite`, answered 0, a key at the invitation, and the program ends well.
    testing::AssertionResult finir(const std::string& suite)
    {
        touche("Enter");
        if (const auto vu = attendre(suite); !vu)
            return vu;
        return arreter();
    }

    // At "Voulez continuer ?": 0, a key at the invitation, and the program
    // ends well.
    testing::AssertionResult arreter()
    {
        taper("0");
        touche("Enter");
        if (const auto vu = attendre("continuer..."); !vu)
            return vu;
        taper("x");
        if (const int statut = attendreFin(); statut != 0)
            return testing::AssertionFailure() << "the program ended with status " << statut << " (-1: not ended)";
        return testing::AssertionSuccess();
    }

    // The program started at `colonnes`, the conversion `choix` chosen: its
    // question shows, and the line under it is empty.
    testing::AssertionResult aLaQuestion(int colonnes, const std::string& choix)
    {
        if (const auto vu = lancer(colonnes); !vu)
            return vu;
        if (const auto vu = attendre("tapez 4"); !vu)
            return vu;
        taper(choix);
        touche("Enter");
        return attendre("transformer");
    }

    // The program started at `colonnes`, asked for seconds, and the screen
    // cleared by Ctrl-L: the line starts on the top row.
    testing::AssertionResult enHaut(int colonnes)
    {
        if (const auto vu = aLaQuestion(colonnes, "1"); !vu)
            return vu;
        touche("C-l");
        return montrerSeules({}, 0, 0);
    }

    std::string dossier;
};

template <class Cas>
class Table : public Tmux, public testing::WithParamInterface<Cas> {
};

// A line that wraps, made wider, then narrower: the question above it, as
// tmux has rewrapped it, then the line once and whole, drawn again from the
// row where it now starts, with the cursor where it was in the text and
// nothing of the earlier drawing left. "é" takes two bytes and one column,
// "日" three bytes and two columns. At an odd width a wide letter that does
// not fit at the end of a row goes to the next, leaving a blank that tmux
// then takes as text.
struct CasTaille {
    const char* nom;
    const char* lettres;  // UTF-8, typed in turn again and again
    int largeur;          // the columns that each takes
    int nombre;           // how many are typed
    int gauches;          // Left keys typed after them
    std::vector<int> colonnes;  // the widths in turn, the first at the start
    int enTrop = 0;             // letters typed after them, then erased by Backspace
};

const CasTaille casTailles[] = {
    {"digits, the cursor at the end", "7", 1, 100, 0, {60, 120, 40}},
    {"digits, the cursor in the middle", "7", 1, 100, 30, {60, 120, 40}},
    {"e acute, the cursor at the end", "éèêëàâîïôûùç", 1, 70, 0, {60, 120, 40}},
    {"e acute, the cursor in the middle", "éèêëàâîïôûùç", 1, 70, 5, {60, 120, 40}},
    {"wide letters, the cursor at the end", "日月火水木金土", 2, 40, 0, {60, 120, 40}},
    {"wide letters, the cursor in the middle", "日月火水木金土", 2, 40, 12, {60, 120, 40}},
    {"wide letters at an odd width", "日月火水木金土", 2, 40, 0, {60, 55, 120}},
    // Text that fills its rows exactly: the cursor at the end shows at the
    // start of the next row, where tmux may leave it at the end of the row
    // above. At 70 columns tmux's answer tells that it rewraps: at 40 the
    // cursor's column, that row's end, would fit a terminal that does not.
    {"digits that fill their rows", "7", 1, 120, 0, {60, 70, 40, 120, 60}},
    {"digits that fill their rows, the cursor in the middle", "7", 1, 120, 40, {60, 40, 120, 60}},
    {"digits that fill their rows, the cursor at a row's start", "7", 1, 120, 80, {60, 40, 120, 60}},
    {"digits that come to fill their rows", "7", 1, 120, 0, {80, 60, 80, 40}},
    {"digits that come to fill their rows, the cursor at a row's start", "7", 1, 120, 60, {80, 60, 100, 40}},
    // On row 1 at either width, the cursor of tmux at the end of row 0:
    // the question's last row stays.
    {"digits that come to fill one row", "7", 1, 50, 0, {42, 50}},
    // Digits that fill a row once the two after them are erased: the editor
    // clears the row below from its first column, which tmux then holds as a
    // line of its own, the cursor on it.
    {"digits that fill a row once two are erased", "7", 1, 60, 0, {60, 40, 100}, 2},
};

using UneNouvelleTaille = Table<CasTaille>;

TEST_P(UneNouvelleTaille, MontreLaLigneUneFoisEntiere)
{
    const CasTaille& c = GetParam();
    const std::vector<std::string> ligne = enBoucle(c.lettres, c.nombre);
    std::string touches;
    for (const std::string& lettre : ligne)
        touches += lettre;
    const int position = c.nombre - c.gauches;  // in characters

    ASSERT_TRUE(aLaQuestion(c.colonnes.front(), "3"));
    taper(touches + std::string(static_cast<std::size_t>(c.enTrop), '0'));
    for (int i = 0; i < c.enTrop; ++i)
        touche("BSpace");
    for (int i = 0; i < c.gauches; ++i)
        touche("Left");
    for (std::size_t i = 0; i < c.colonnes.size(); ++i) {
        const int colonnes = c.colonnes[i];
        if (i > 0) {
            ASSERT_TRUE(redimensionner(colonnes));
        }
        std::vector<std::string> rangees = decouper(caracteres(question), 1, colonnes);
        const int rangsDeLaQuestion = static_cast<int>(rangees.size());
        for (std::string& rangee : decouper(ligne, c.largeur, colonnes))
            rangees.push_back(rangee);
        const int parRang = colonnes / c.largeur;
        ASSERT_TRUE(montrer(rangees, rangsDeLaQuestion + position / parRang, position % parRang * c.largeur))
            << "at " << colonnes << " columns";
    }
    EXPECT_TRUE(finir("si non)"));
}

INSTANTIATE_TEST_SUITE_P(Tmux, UneNouvelleTaille, testing::ValuesIn(casTailles), nomDuCas<CasTaille>);

// Digits that fill their rows at 40 columns, from 60: the cursor's column
// would be the same on a terminal that does not rewrap, and no answer has
// told tmux's kind yet. The line cannot be drawn from a row sure to be its
// start: it is drawn as Ctrl-L draws it, from the top row of a cleared
// screen.
TEST_F(Tmux, UneTailleQuiNeDitPasLeGenreEffaceLEcran)
{
    ASSERT_TRUE(aLaQuestion(60, "3"));
    taper(std::string(120, '7'));
    ASSERT_TRUE(redimensionner(40));
    EXPECT_TRUE(montrerSeules(decouper(caracteres(std::string(120, '7')), 1, 40), 3, 0));
    EXPECT_TRUE(finir("si non)"));
}

}  // namespace

namespace {

// An answer handed over, then the window made narrower: its rows as it
// shows them, whatever the editor did to the line meanwhile. tmux keeps,
// for a row that the editor cleared from a column on, the width that its
// text once had, and rewrapped the blanks as text, a blank row under the
// answer; and of a blank at the line's end that an edit before it moved,
// the editor writes nothing, which tmux then did not hold.
struct CasReponse {
    const char* nom;
    std::string tape;    // at 100 columns
    int retours;         // Backspaces typed then
    std::string devant;  // typed after Home
    std::vector<std::string> rangees;  // at 70 columns, from the answer's first row to the next question
};

const std::string resultat = "61 secondes font 0 jours, 0 heures, 1 minutes et 1 secondes.";
const std::string suite = "Voulez continuer ?(tapez 1 si oui, tapez 0 si non)";

const CasReponse casReponses[] = {
    {"a line once longer", "61" + std::string(80, '0'), 80, "", {"61", resultat, suite, ""}},
    {"a blank at the end moved by an edit", std::string(67, '0') + "61 ", 0, "0",
     {std::string(68, '0') + "61", "", resultat, suite, ""}},
};

using UneReponse = Table<CasReponse>;

TEST_P(UneReponse, GardeSesRangsQuandLaFenetreRetrecit)
{
    const CasReponse& c = GetParam();
    ASSERT_TRUE(aLaQuestion(100, "1"));
    taper(c.tape);
    for (int i = 0; i < c.retours; ++i)
        touche("BSpace");
    if (!c.devant.empty()) {
        touche("Home");
        taper(c.devant);
    }
    touche("Enter");
    ASSERT_TRUE(attendre("si non)"));
    ASSERT_TRUE(redimensionner(70));
    ASSERT_TRUE(montrer(c.rangees, static_cast<int>(c.rangees.size()) - 1, 0));
    EXPECT_TRUE(arreter());
}

INSTANTIATE_TEST_SUITE_P(Tmux, UneReponse, testing::ValuesIn(casReponses), nomDuCas<CasReponse>);

// A line on the top row, the cursor on its first character, made taller by
// a narrower window: tmux keeps its bottom rows on the screen, pushes the
// line's first row into its history, the cursor with it, and shows the
// cursor at the top left corner, which the program cannot tell from the
// line's start there. The line is drawn whole from the top row, its first
// row cleared from the first column: the row in the history stays a row of
// its own, and the answer shows whole on one row when the window widens.
TEST_F(Tmux, UneLigneEnHautLeCurseurAuDebutNeSeJointPasALHistorique)
{
    const std::string ligne = std::string(43, '0') + "61";
    ASSERT_TRUE(enHaut(120));
    taper(ligne);
    touche("Home");
    ASSERT_TRUE(montrerSeules({ligne}, 0, 0));
    ASSERT_TRUE(redimensionner(30));
    touche("Enter");
    ASSERT_TRUE(attendre("si non)"));
    ASSERT_TRUE(redimensionner(120));
    std::vector<std::string> vu;
    auto seule = [&] {
        vu = ecran();
        int egales = 0;
        for (const std::string& rangee : vu) {
            if (rangee.find(ligne) != std::string::npos && rangee != ligne)
                return false;
            egales += rangee == ligne;
        }
        return egales == 1;
    };
    for (auto limite = std::chrono::steady_clock::now() + 10s; !seule() && std::chrono::steady_clock::now() < limite;)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(seule()) << "the answer is not alone on its row:\n" << dessin();
    EXPECT_TRUE(arreter());
}

// A line at the top row, where Ctrl-L puts it, drawn again at a new width:
// the screen is cleared from the line's start, which is then the top left
// corner. Cleared from there in one go, the whole screen would go to tmux's
// history, a copy of the line with it, at each new width; and a person who
// scrolls back would read the line again and again.
TEST_F(Tmux, UneLigneEnHautNeVaPasDansLHistorique)
{
    ASSERT_TRUE(enHaut(100));
    taper(std::string(50, '7'));
    ASSERT_TRUE(montrerSeules({std::string(50, '7')}, 0, 50));
    const std::string historique = afficher("#{history_size}");
    for (const int colonnes : {120, 110, 100}) {
        ASSERT_TRUE(redimensionner(colonnes));
        ASSERT_TRUE(montrerSeules({std::string(50, '7')}, 0, 50)) << "at " << colonnes << " columns";
        EXPECT_EQ(afficher("#{history_size}"), historique) << "at " << colonnes << " columns";
    }
    EXPECT_TRUE(finir("secondes."));
}

// Made narrower, tmux keeps its cursor on the same row of the screen: a line
// that starts on the top row (after Ctrl-L) has its first rows pushed into
// tmux's history. At each width the history and the screen hold the line
// once, as one line; made wider again, tmux brings it back whole. A key
// typed then goes where the cursor shows: the editor knows where the line
// is. A key that takes the cursor back into the rows in the history, which
// no cursor movement reaches, has the line drawn whole from the top row,
// where it fits, with the cursor on its character.
struct CasEnHaut {
    const char* nom;
    int gauches;                // Left keys typed after the 150 digits
    std::vector<int> colonnes;  // the widths in turn, after 100
    const char* retour = nullptr;  // a key typed after them, `fois` times
    int fois = 0;
};

const CasEnHaut casEnHaut[] = {
    {"narrower, then wider", 0, {40, 100}},
    {"the cursor in the middle", 30, {40, 100}},
    // At 30 columns the digits fill their rows exactly.
    {"narrower twice, the second filling the rows", 0, {40, 30, 100}},
    {"narrower twice, the cursor in the middle", 10, {40, 30, 100}},
    // The key typed at once, at the narrower width: the editor takes the
    // line as drawn there, and draws only what follows the key.
    {"the cursor in the middle, a key typed at the narrower width", 60, {40}},
    // At 40 columns the first two rows are in the history.
    {"Home into the history", 0, {40}, "Home", 1},
    {"Ctrl-A into the history", 30, {40}, "C-a", 1},
    {"Left into the history", 0, {40}, "Left", 75},
    {"Home into the history, the digits filling their rows", 0, {60, 50}, "Home", 1},
};

using UneLigneEnHaut = Table<CasEnHaut>;

TEST_P(UneLigneEnHaut, PousseeDansLHistoriqueSeMontreUneFois)
{
    const CasEnHaut& c = GetParam();
    std::string chiffres;
    for (int i = 0; i < 150; ++i)
        chiffres += static_cast<char>('0' + i % 10);
    const int position = 150 - c.gauches;
    constexpr const char* unChiffre = "0123456789";
    // The runs of digits in the history and on the screen, each row joined
    // to those it wraps onto; not those of the menu ("1.1", "tapez 1").
    const auto suites = [&] {
        std::vector<std::string> vues;
        std::istringstream texte(commande("capture-pane -p -J -t durees -S -"));
        for (std::string rangee; std::getline(texte, rangee);)
            for (std::size_t i = rangee.find_first_of(unChiffre); i != std::string::npos;) {
                const std::size_t fin = std::min(rangee.find_first_not_of(unChiffre, i), rangee.size());
                if (fin - i > 2)
                    vues.push_back(rangee.substr(i, fin - i));
                i = rangee.find_first_of(unChiffre, fin);
            }
        return vues;
    };
    // The line once, and the cursor on its row and column at `colonnes`.
    const auto uneFois = [&](const std::string& ligne, int colonnes) {
        const std::vector<std::string> rangees = decouper(caracteres(ligne), 1, colonnes);
        const auto rangee = static_cast<std::size_t>(position / colonnes);
        const std::string curseur = afficher("#{cursor_x} #{cursor_y}");
        const int y = std::atoi(curseur.c_str() + curseur.find(' '));
        const std::vector<std::string> vu = ecran();
        return suites() == std::vector<std::string>{ligne} && std::atoi(curseur.c_str()) == position % colonnes &&
               y < static_cast<int>(vu.size()) &&
               vu[static_cast<std::size_t>(y)] == (rangee < rangees.size() ? rangees[rangee] : std::string());
    };
    ASSERT_TRUE(enHaut(100));
    taper(chiffres);
    for (int i = 0; i < c.gauches; ++i)
        touche("Left");
    ASSERT_TRUE(montrerSeules(decouper(caracteres(chiffres), 1, 100), position / 100, position % 100));
    for (const int colonnes : c.colonnes) {
        ASSERT_TRUE(redimensionner(colonnes));
        EXPECT_TRUE(surLeTerminal([&](int) { return uneFois(chiffres, colonnes); }))
            << "at " << colonnes << " columns:\n" << dessin() << "\nthe runs of digits in the history and on the screen:\n"
            << testing::PrintToString(suites());
    }
    if (c.retour != nullptr) {
        // The history keeps the line's first rows apart: only the screen
        // is checked.
        const int colonnes = c.colonnes.back();
        for (int i = 0; i < c.fois; ++i)
            touche(c.retour);
        const int place = std::string(c.retour) == "Left" ? position - c.fois : 0;
        ASSERT_TRUE(montrerSeules(decouper(caracteres(chiffres), 1, colonnes), place / colonnes, place % colonnes));
        taper("8");
        std::string attendu = chiffres;
        attendu.insert(static_cast<std::size_t>(place), "8");
        EXPECT_TRUE(montrerSeules(decouper(caracteres(attendu), 1, colonnes), (place + 1) / colonnes,
                                  (place + 1) % colonnes));
    } else {
        // The key goes where the cursor shows, and the line is drawn again
        // there.
        taper("8");
        std::string attendu = chiffres;
        attendu.insert(static_cast<std::size_t>(position), "8");
        EXPECT_TRUE(surLeTerminal([&](int) { return suites() == std::vector<std::string>{attendu}; }))
            << dessin() << "\nthe runs of digits in the history and on the screen:\n"
            << testing::PrintToString(suites());
    }
    EXPECT_TRUE(finir("secondes."));
}

INSTANTIATE_TEST_SUITE_P(Tmux, UneLigneEnHaut, testing::ValuesIn(casEnHaut), nomDuCas<CasEnHaut>);

// A line whose rows end with a blank, drawn anew by Ctrl-L, then at new
// widths: tmux joins a row to the next only where a character was written
// into its last column, so each blank is written, and tmux holds the line as
// one, on the screen and once made wider. A blank left unwritten there made
// it two lines, which tmux then rewrapped apart, and the redraw at the next
// width, counting rows for one line, went over the question or left a row
// twice.
TEST_F(Tmux, DesRangeesFiniesParUnBlancRestentUneLigne)
{
    std::string texte;
    for (int i = 0; i < 150; ++i)
        texte += i == 39 || i == 59 || i == 79 ? ' ' : static_cast<char>('0' + i % 10);
    // Whether the screen ends with the line, held by tmux as one, the
    // cursor at its end. Above it, once wider, tmux brings back the screen
    // that Ctrl-L cleared.
    const auto uneLigne = [&](int colonnes) {
        std::vector<std::string> jointes;
        std::istringstream texteJoint(commande("capture-pane -p -J -t durees"));
        for (std::string rangee; std::getline(texteJoint, rangee);)
            if (!rangee.empty())
                jointes.push_back(rangee);
        const std::vector<std::string> vu = ecran();
        const auto fin = std::find_if(vu.rbegin(), vu.rend(), [](const std::string& r) { return !r.empty(); });
        const auto rang = static_cast<int>(vu.rend() - fin) - 1;
        return !jointes.empty() && jointes.back() == texte &&
               afficher("#{cursor_x} #{cursor_y}") == std::to_string(150 % colonnes) + " " + std::to_string(rang) + "\n";
    };
    ASSERT_TRUE(aLaQuestion(40, "1"));
    taper(texte);
    touche("C-l");
    EXPECT_TRUE(surLeTerminal([&](int) { return uneLigne(40); })) << "after Ctrl-L:\n" << dessin();
    for (const int colonnes : {60, 100}) {
        ASSERT_TRUE(redimensionner(colonnes));
        EXPECT_TRUE(surLeTerminal([&](int) { return uneLigne(colonnes); })) << "at " << colonnes << " columns:\n"
                                                                             << dessin();
    }
    EXPECT_TRUE(finir("secondes."));
}

// A line with a wide letter whose rows end with a blank at a narrower
// width, then narrower still, then wider: the program writes every blank
// there, as it does for a line of letters of one column, so tmux holds the
// line as one. Drawn by the editor, those blanks were left unwritten, tmux
// held each row as a line of its own and rewrapped them apart, and the
// redraw at the next width started rows below the line's start.
TEST_F(Tmux, UneLigneAvecUneLettreLargeEtDesBlancsEnFinDeRangeeResteUneLigne)
{
    std::string texte = "日";
    for (int i = 1; i < 60; ++i)
        texte += i == 24 || i == 50 ? ' ' : static_cast<char>('0' + i % 10);
    ASSERT_TRUE(aLaQuestion(120, "3"));
    taper(texte);
    ASSERT_TRUE(montrer({question, texte}, 1, 61));
    ASSERT_TRUE(redimensionner(26));
    // At 20 columns: the wide letter and 18 digits, then rows of 20.
    ASSERT_TRUE(redimensionner(20));
    const std::vector<std::string> lettres = caracteres(texte);
    std::vector<std::string> rangees = decouper(caracteres(question), 1, 20);
    const int rangsDeLaQuestion = static_cast<int>(rangees.size());
    for (std::size_t debut = 0; debut < lettres.size(); debut += debut == 0 ? 19 : 20) {
        rangees.emplace_back();
        for (std::size_t i = debut; i < std::min(lettres.size(), debut + (debut == 0 ? 19 : 20)); ++i)
            rangees.back() += lettres[i];
    }
    ASSERT_TRUE(montrer(rangees, rangsDeLaQuestion + 3, 1));
    ASSERT_TRUE(redimensionner(103));
    ASSERT_TRUE(montrer({question, texte}, 1, 61));
    touche("Enter");
    ASSERT_TRUE(attendre("si non)"));
    EXPECT_TRUE(arreter());
}

// The rows of "日" then `apres`, characters of one column, at `colonnes`:
// the wide letter and those that fit beside it, then full rows.
std::vector<std::string> apresUneLettreLarge(const std::string& apres, int colonnes)
{
    const auto n = static_cast<std::size_t>(colonnes);
    std::vector<std::string> rangees = {"日" + apres.substr(0, n - 2)};
    for (std::size_t i = n - 2; i < apres.size(); i += n)
        rangees.push_back(apres.substr(i, n));
    return rangees;
}

// A line with a wide letter, on the top row, made narrower: tmux pushes its
// first rows into its history, laid out at the old width, where no write
// can join them to the rows drawn under them. Made wider, tmux brings them
// back into view above the line: the line is drawn as Ctrl-L draws it, from
// the top row of a cleared screen, and shows once.
TEST_F(Tmux, UneLigneLargeDontLeHautEstDansLHistoriqueSeMontreUneFoisPlusLarge)
{
    std::string chiffres;
    for (int i = 0; i < 150; ++i)
        chiffres += static_cast<char>('0' + i % 10);
    const std::vector<std::string> rangees = apresUneLettreLarge(chiffres, 100);
    ASSERT_TRUE(enHaut(100));
    taper("日" + chiffres);
    ASSERT_TRUE(montrerSeules(rangees, 1, 52));
    ASSERT_TRUE(redimensionner(40));
    ASSERT_TRUE(redimensionner(100));
    ASSERT_TRUE(montrerSeules(rangees, 1, 52));
    touche("C-u");
    taper("61");
    ASSERT_TRUE(montrerSeules({"61"}, 0, 2));
    EXPECT_TRUE(finir("secondes."));
}

// A line taller than the window, its cursor on its first row, a wide letter
// before the cursor: the window shows the line's last rows, as the editor
// does, and the cursor stays on the top row. Taken further up, tmux
// scrolled the screen down, a blank row at the top and the last row gone;
// and the cursor's row, written again up to the cursor, went over the top
// row. A key typed there goes into the line, which shows moved along.
TEST_F(Tmux, UneLigneTropHautePourLaFenetreMontreSesDerniersRangs)
{
    std::string chiffres;
    for (int i = 0; i < 490; ++i)
        chiffres += static_cast<char>('0' + i % 10);
    // At 20 columns, the window's 24 rows hold the last of 25.
    const auto derniers = [](const std::string& apres) {
        const std::vector<std::string> r = apresUneLettreLarge(apres, 20);
        return std::vector<std::string>(r.end() - 24, r.end());
    };
    ASSERT_TRUE(enHaut(100));
    taper("日" + chiffres);
    touche("Home");
    touche("Right");
    touche("Right");
    ASSERT_TRUE(montrerSeules(apresUneLettreLarge(chiffres, 100), 0, 3));
    ASSERT_TRUE(redimensionner(20));
    ASSERT_TRUE(montrerSeules(derniers(chiffres), 0, 3));
    taper("8");
    ASSERT_TRUE(montrerSeules(derniers(chiffres.insert(1, "8")), 0, 4));
    EXPECT_TRUE(finir("secondes."));
}

// Letters typed at once at the start of a line that wraps: each pushes the
// rest along, across the row's end, and the whole line shows. Drawn by
// inserting characters in the first row, tmux would shift that row alone,
// and lose the end of the second.
TEST_F(Tmux, DesLettresTapeesEnDebutDeLigneLaMontrentEntiere)
{
    const std::string fin = "zq1wen9-0p4e-9a42x1 9dp+zsdwan2 6 b 31pyz-b3n441n9ey8f7wy73p1+8wbay9c3bzsb-xs580- 6 xnb25exdfd xd f9cp8-fx";
    const std::string debut = "eyx9n4  b8n473 5ns6+c1y99  css8dc8wspn9cybxcnpzfd+9wd 15y082 z79-dbe64nq28-qd68 f72azb46-qpcx+5ay887dq0"
                              "34418y880d3bsb69ae597y";
    ASSERT_TRUE(aLaQuestion(126, "3"));
    taper(fin);
    touche("Home");
    taper(debut);
    std::vector<std::string> rangees{question};
    for (const std::string& rangee : decouper(caracteres(debut + fin), 1, 126))
        rangees.push_back(rangee);
    ASSERT_TRUE(montrer(rangees, 1, static_cast<int>(debut.size())));
    EXPECT_TRUE(finir("si non)"));
}

// Letters typed before a wide letter: the cursor stays on it, at its first
// column, not inside it.
TEST_F(Tmux, DesLettresAvantUneLettreLargeLaissentLeCurseurDessus)
{
    ASSERT_TRUE(aLaQuestion(80, "3"));
    taper("日f2qcz");
    touche("Home");
    taper("a6");
    ASSERT_TRUE(montrer({question, "a6日f2qcz"}, 1, 2));
    EXPECT_TRUE(finir("si non)"));
}

// A letter typed just after a wide letter, on a line that goes on below and
// now ends on the column of that letter's second half: coming back up from
// the line's end, the editor lands inside the wide letter, and the letters
// after it must not be drawn a column early, over it.
TEST_F(Tmux, UneLettreApresUneLettreLargeNeLEcrasePas)
{
    const std::string fin = "2qcz7w0p4e9a42x1d9dp3zsdwan26b31pyzb3n441n9ey8f7wy73p18wbay9c3bzsbxs5806xnb25";
    ASSERT_TRUE(aLaQuestion(80, "3"));
    taper("a日f" + fin);
    touche("Home");
    for (int i = 0; i < 3; ++i)
        touche("Right");
    taper("-");
    // 5 columns, then the 77 letters of the end: 75 on the first row.
    ASSERT_TRUE(montrer({question, "a日f-" + fin.substr(0, 75), fin.substr(75)}, 1, 5));
    EXPECT_TRUE(finir("si non)"));
}

// A tab in a line at the top row, made narrower: its first rows go to tmux's
// history as they do for digits, but a tab's blanks are the editor's own, not
// text that tmux keeps. The whole line is drawn again from the top row.
TEST_F(Tmux, UneTabulationEnHautRedessineToutLaLigne)
{
    std::string chiffres;
    for (int i = 0; i < 150; ++i)
        chiffres += static_cast<char>('0' + i % 10);
    const std::string vue = std::string(8, ' ') + chiffres;  // the tab typed first, at column 0
    ASSERT_TRUE(enHaut(100));
    touche("C-v");
    touche("Tab");
    taper(chiffres);
    ASSERT_TRUE(montrerSeules(decouper(caracteres(vue), 1, 100), 1, 58));
    ASSERT_TRUE(redimensionner(40));
    ASSERT_TRUE(montrerSeules(decouper(caracteres(vue), 1, 40), 3, 38));
    EXPECT_TRUE(finir("secondes."));
}

}  // namespace
