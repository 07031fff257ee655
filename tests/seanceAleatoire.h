// A randomized session of the line editor, for the tests that drive the
// program at a terminal against the model of the line (modeleDeLigne.h):
// the actions a session draws from its seed (editing keys, runs of letters,
// Ctrl-L, Enter, resizes, SIGCONT, a key typed during a resize), how a
// failure is told and shrunk, and the dialogue's lines that the program
// writes through pipes for the answers handed over so far. Seeds from the
// environment:
//   DUREES_GRAINE=N      the first seed (default: the test's fixed set)
//   DUREES_SESSIONS=N    how many seeds from there
//   DUREES_ALPHABET=ascii  letters of one byte only
//   DUREES_SANS_REDUIRE=1  the failing session reported whole, at once
#pragma once

#include <gtest/gtest.h>

#include "modeleDeLigne.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

inline const std::vector<std::string> larges{"日"};

// One action of a session.
struct Action {
    enum Genre { touche, texte, ctrlL, entree, taille, reprise } genre;
    Touche t = Touche::car;
    std::vector<Caractere> lettres{};  // texte: typed at once
    std::vector<std::pair<int, int>> tailles{};  // taille: columns, rows, in turn
    bool avecTouche = false;  // taille: a letter typed with the last resize
    Caractere lettre{};
};

inline const char* nomDe(Touche t)
{
    switch (t) {
    case Touche::car: return "letter";
    case Touche::gauche: return "Left";
    case Touche::droite: return "Right";
    case Touche::debut: return "Home";
    case Touche::fin: return "End";
    case Touche::ctrlA: return "C-a";
    case Touche::ctrlE: return "C-e";
    case Touche::arriere: return "BSpace";
    case Touche::suppr: return "DC";
    case Touche::ctrlU: return "C-u";
    case Touche::ctrlW: return "C-w";
    case Touche::ctrlK: return "C-k";
    }
    return "?";
}

inline std::string decrire(const Action& a)
{
    std::ostringstream d;
    switch (a.genre) {
    case Action::touche: d << nomDe(a.t); break;
    case Action::texte:
        d << "type \"";
        for (const Caractere& c : a.lettres)
            d << c.octets;
        d << '"';
        break;
    case Action::ctrlL: d << "C-l"; break;
    case Action::entree: d << "Enter"; break;
    case Action::taille:
        d << "resize";
        for (const auto& [x, y] : a.tailles)
            d << ' ' << x << 'x' << y;
        if (a.avecTouche)
            d << " typing \"" << a.lettre.octets << '"';
        break;
    case Action::reprise: d << "SIGCONT"; break;
    }
    return d.str();
}

struct Session {
    unsigned graine;
    int colonnes, rangs;
    bool parLeShell;
    std::vector<Action> actions;
};

inline std::vector<Caractere> alphabet(bool ascii)
{
    std::vector<Caractere> a;
    for (char c = '0'; c <= '9'; ++c)
        a.push_back({std::string(1, c), 1, true});
    for (const char c : std::string("abcdefnpqswxyz"))
        a.push_back({std::string(1, c), 1, true});
    a.push_back({" ", 1, false});
    a.push_back({" ", 1, false});
    a.push_back({"+", 1, false});
    a.push_back({"-", 1, true});
    if (!ascii) {
        a.push_back({"é", 1, true});
        a.push_back({"日", 2, true});
        a.push_back({"日", 2, true});
    }
    return a;
}

inline Session tirer(unsigned graine, bool ascii)
{
    std::mt19937 hasard(graine);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    const std::vector<Caractere> lettres = alphabet(ascii);
    const auto lettre = [&] { return lettres[static_cast<std::size_t>(entre(0, static_cast<int>(lettres.size()) - 1))]; };
    const auto taille = [&] { return std::pair<int, int>{entre(20, 200), entre(8, 50)}; };
    Session s{graine, entre(20, 200), entre(8, 50), entre(0, 3) == 0, {}};
    const int n = entre(15, 40);
    for (int i = 0; i < n; ++i) {
        const int tirage = entre(0, 99);
        Action a{Action::touche};
        if (tirage < 25) {
            a.genre = Action::texte;
            const int longueur = entre(0, 3) == 0 ? entre(20, 160) : entre(1, 6);
            for (int j = 0; j < longueur; ++j)
                a.lettres.push_back(lettre());
        } else if (tirage < 55) {
            a.t = static_cast<Touche>(entre(1, 11));
        } else if (tirage < 58) {
            a.genre = Action::ctrlL;
        } else if (tirage < 62) {
            a.genre = Action::entree;
        } else if (tirage < 92) {
            a.genre = Action::taille;
            const int combien = entre(0, 3) == 0 ? entre(2, 3) : 1;
            for (int j = 0; j < combien; ++j)
                a.tailles.push_back(taille());
            a.avecTouche = entre(0, 3) == 0;
            a.lettre = lettre();
        } else {
            a.genre = Action::reprise;
        }
        s.actions.push_back(a);
    }
    return s;
}

// The lines that the program writes through pipes for `reponses` before it
// reads again, as the reading rule takes them (a line may answer more than
// one question, or none): once it waits to read, with nothing left to read,
// all that it wrote is there. `fini` when it ends instead: the dialogue is
// over.
inline std::vector<std::string> avantLaLecture(const std::vector<std::string>& reponses, bool& fini)
{
    int entree[2];
    int sortie[2];
    if (pipe(entree) != 0)
        return {};
    if (pipe2(sortie, O_NONBLOCK) != 0) {
        close(entree[0]);
        close(entree[1]);
        return {};
    }
    const pid_t enfant = fork();
    if (enfant == 0) {
        dup2(entree[0], 0);
        dup2(sortie[1], 1);
        for (const int fd : {entree[0], entree[1], sortie[0], sortie[1]})
            close(fd);
        execl(DUREES_PROGRAMME, "durees", nullptr);
        _exit(127);
    }
    close(entree[0]);
    close(sortie[1]);
    std::string texte;
    for (const std::string& r : reponses)
        texte += r + '\n';
    std::string lu;
    const auto recevoir = [&] {
        char bloc[4096];
        for (ssize_t n; (n = read(sortie[0], bloc, sizeof bloc)) > 0;)
            lu.append(bloc, static_cast<std::size_t>(n));
    };
    const bool ecrit = enfant > 0 && write(entree[1], texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
    fini = false;
    for (auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10); ecrit && std::chrono::steady_clock::now() < limite;) {
        recevoir();
        int statut = 0;
        if (waitpid(enfant, &statut, WNOHANG) == enfant) {
            fini = true;
            break;
        }
        std::ifstream appel("/proc/" + std::to_string(enfant) + "/syscall");
        std::string numero;
        appel >> numero;
        int reste = -1;
        if (numero == std::to_string(SYS_read) && ioctl(entree[1], FIONREAD, &reste) == 0 && reste == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    recevoir();
    if (!fini && enfant > 0) {
        kill(enfant, SIGKILL);
        waitpid(enfant, nullptr, 0);
    }
    close(entree[1]);
    close(sortie[0]);
    std::vector<std::string> lignes;
    std::istringstream flot(lu);
    for (std::string ligne; std::getline(flot, ligne);)
        lignes.push_back(ligne);
    return lignes;
}

inline std::string rapport(const Session& s, bool ascii, const std::string& ecart, const char* test)
{
    std::ostringstream d;
    d << "seed " << s.graine << (ascii ? " (ASCII)" : "") << ": a " << s.colonnes << "x" << s.rangs << " window, "
      << (s.parLeShell ? "from bash" : "started directly") << ", " << s.actions.size() << " actions:\n";
    for (const Action& a : s.actions)
        d << "  " << decrire(a) << '\n';
    return d.str() + ecart + "\nreplay: DUREES_GRAINE=" + std::to_string(s.graine) + " DUREES_SESSIONS=1" +
           (ascii ? " DUREES_ALPHABET=ascii" : "") + " tests/" + test;
}

// The session with as few actions as still fail: each action taken out in
// turn, kept out while the session still fails. `jouer` plays a session
// afresh: the first difference from the model, or "" when none.
template <class Joueur>
Session reduire(Session s, std::string& ecart, Joueur jouer)
{
    for (bool encore = true; encore;) {
        encore = false;
        for (std::size_t i = 0; i < s.actions.size(); ++i) {
            Session essai = s;
            essai.actions.erase(essai.actions.begin() + static_cast<std::ptrdiff_t>(i));
            if (std::string e = jouer(essai); !e.empty()) {
                s = essai;
                ecart = e;
                encore = true;
                --i;
            }
        }
    }
    return s;
}

// The dialogue's lines that the program writes through pipes for the
// answers handed over so far, each given once.
struct Dialogue {
    std::vector<std::string> reponses{};
    bool fini = false;  // the dialogue is over

    // The lines written since the last call.
    std::vector<std::string> suite()
    {
        const std::vector<std::string> vues = avantLaLecture(reponses, fini);
        std::vector<std::string> nouvelles;
        for (std::size_t j = dejaMontrees; j < vues.size(); ++j)
            nouvelles.push_back(vues[j]);
        dejaMontrees = std::max(dejaMontrees, vues.size());
        return nouvelles;
    }

private:
    std::size_t dejaMontrees = 0;
};

// How many times `motif` shows in `texte`: the questions about the cursor,
// the clears of the screen, in what the program wrote.
inline long long occurrences(std::string_view texte, std::string_view motif)
{
    long long n = 0;
    for (std::size_t i = texte.find(motif); i != std::string_view::npos; i = texte.find(motif, i + 1))
        ++n;
    return n;
}

// Whether the program is asleep in its wait for a key (ppoll) with no
// signal pending, from its files in /proc, which `proc` reads by name.
template <class Proc>
bool attendUneTouche(Proc proc)
{
    if (!proc("syscall").starts_with(std::to_string(SYS_ppoll) + " "))
        return false;
    const std::string stat = proc("stat");
    const auto p = stat.rfind(')');
    if (p == std::string::npos || stat.size() < p + 3 || stat[p + 2] != 'S')
        return false;
    const std::string status = proc("status");
    for (const char* champ : {"SigPnd:", "ShdPnd:"}) {
        const auto i = status.find(champ);
        if (i == std::string::npos || std::stoull(status.substr(i + 7, 20), nullptr, 16) != 0)
            return false;
    }
    return true;
}

// A run of seeds: the fixed set of a test, or the one that the environment
// names.
struct Lot {
    const char* nom;
    unsigned premiere;
    int sessions;
    bool ascii;
};

// Plays the sessions of `lot`, or of the environment's seeds: each failure,
// shrunk, is a failure of the test, up to three. `jouer` as for reduire;
// without `shell`, every session starts the program directly.
template <class Joueur>
void jouerLeLot(Lot lot, const char* test, bool shell, Joueur jouer)
{
    if (const char* g = std::getenv("DUREES_GRAINE"))
        lot.premiere = static_cast<unsigned>(std::strtoul(g, nullptr, 10));
    if (const char* n = std::getenv("DUREES_SESSIONS"))
        lot.sessions = std::atoi(n);
    if (const char* a = std::getenv("DUREES_ALPHABET"))
        lot.ascii = std::string(a) == "ascii";
    int echecs = 0;
    for (int i = 0; i < lot.sessions && echecs < 3; ++i) {
        Session s = tirer(lot.premiere + static_cast<unsigned>(i), lot.ascii);
        s.parLeShell = s.parLeShell && shell;
        std::string ecart = jouer(s);
        if (ecart.empty())
            continue;
        ++echecs;
        const Session reduite = std::getenv("DUREES_SANS_REDUIRE") != nullptr ? s : reduire(s, ecart, jouer);
        ADD_FAILURE() << rapport(reduite, lot.ascii, ecart, test);
    }
}

// A run as a failure names it.
inline void PrintTo(const Lot& lot, std::ostream* sortie)
{
    *sortie << lot.nom;
}

inline std::string nomDuLot(const testing::TestParamInfo<Lot>& info)
{
    return std::string(info.param.nom) == "ASCII" ? "Ascii" : "ToutesLesLettres";
}
