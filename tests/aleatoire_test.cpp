// The line editor in tmux, driven at random and checked against a model of
// the line (modeleDeLigne.h). Each session draws, from its seed, a window
// size, a start (the program in the pane, or typed at an interactive bash),
// and a run of actions: editing keys, runs of letters (ASCII, "é", the wide
// "日"), Ctrl-L, Enter, resizes (one or several in a row, wider, narrower,
// taller, shorter), a SIGCONT, keys typed during a resize (and Ctrl-L
// after one that the program read before its terminal had the new size:
// README's case). After each action the test waits for a settled state,
// never for a time: the program asleep in its wait for a key (ppoll, per
// /proc, with no signal pending), the terminal holding no key unread, and
// tmux's copy of the pane holding every byte that the program wrote. Then
// the screen must be the model's: the dialogue's lines as tmux rewraps them,
// the question right above the line, the line's rows at the window's width,
// nothing below, the cursor on its character (after Ctrl-L, the line from
// the top row). At Enter, what follows is what the program writes for that
// answer through a pipe, up to its next read.
//
// A failing session is replayed with fewer actions until none can be taken
// out, then reported with its seed and those actions. The fixed seeds run
// with the extended tests; more from the environment (seanceAleatoire.h).

#include <gtest/gtest.h>

#include "commandeTmux.h"
#include "seanceAleatoire.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How tmux's terminal type clears the screen.
constexpr std::string_view effacement = "\x1b[H\x1b[J";

class Jeu {
public:
    explicit Jeu(std::string d) : dossier(std::move(d)) {}
    ~Jeu()
    {
        commande("kill-server");
        if (pidfd >= 0)
            close(pidfd);
        if (tty >= 0)
            close(tty);
    }

    // Plays `s`; the first difference from the model, or "" when none.
    std::string jouer(const Session& s)
    {
        colonnes = s.colonnes;
        rangs = s.rangs;
        std::remove((dossier + "/sortie").c_str());
        const std::string chemin = "'" DUREES_PROGRAMME "'";
        const std::string lancement = s.parLeShell ? "env PS1='$ ' bash --norc --noprofile -i" : "exec " + chemin;
        // From the shell, the program is typed as ./durees in its folder:
        // a command that fills its row exactly is joined by tmux to the
        // row that follows, whoever writes it, which a path's length could
        // make so at any width.
        const std::string fichier = DUREES_PROGRAMME;
        const std::string dossierDuProgramme = fichier.substr(0, fichier.find_last_of('/'));
        bool reussi = false;
        const std::string sortie =
            commande("new-session -d -s durees -c '" + dossierDuProgramme + "' -x " + std::to_string(colonnes) +
                         " -y " + std::to_string(rangs) + " \"" + lancement + "\" \\; set-option -g remain-on-exit on \\; set-option -g history-limit 5000"
                         " \\; pipe-pane -t durees 'cat >>" + dossier + "/sortie'",
                     &reussi);
        if (!reussi)
            return "tmux did not start: " + sortie;
        if (s.parLeShell) {
            if (!attendreQue([&] { return ecran().ecran.size() > 0 && ecran().ecran[0] == "$"; }))
                return "no shell prompt";
            commandeTapee = "./" + fichier.substr(fichier.find_last_of('/') + 1);
            envoyer("send-keys -t durees -l '" + commandeTapee + "' \\; send-keys -t durees Enter");
            lignes = {"$ " + commandeTapee};
        }
        if (std::string e = trouverLeProgramme(s.parLeShell); !e.empty())
            return e;
        ajouterLaSuite();
        ligne = {};
        if (std::string e = comparer("the start"); !e.empty())
            return e;
        int numero = 0;
        for (const Action& a : s.actions) {
            ++numero;
            ctrlL = false;
            if (std::string e = agir(a); !e.empty())
                return e;
            if (dialogue.fini)
                return "";
            if (std::string e = comparer("action " + std::to_string(numero) + " (" + decrire(a) + ")"); !e.empty())
                return e;
        }
        return "";
    }

private:
    struct Vue {
        std::vector<std::string> ecran;
        int x = -1, y = -1, largeur = 0, hauteur = 0;
    };

    std::string commande(const std::string& arguments, bool* reussi = nullptr)
    {
        return commandeTmux(dossier, arguments, reussi);
    }
    void envoyer(const std::string& arguments) { commande(arguments); }

    template <class Etat>
    bool attendreQue(Etat etat)
    {
        for (auto limite = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limite;) {
            if (etat())
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    Vue ecran()
    {
        Vue v;
        std::istringstream texte(commande("capture-pane -p -t durees \\; display-message -p -t durees "
                                          "'#{cursor_x} #{cursor_y} #{pane_width} #{pane_height}'"));
        std::vector<std::string> rangees;
        for (std::string r; std::getline(texte, r);)
            rangees.push_back(r);
        if (rangees.empty())
            return v;
        std::istringstream fin(rangees.back());
        fin >> v.x >> v.y >> v.largeur >> v.hauteur;
        rangees.pop_back();
        for (std::string& r : rangees)
            r.erase(r.find_last_not_of(' ') + 1);
        v.ecran = rangees;
        return v;
    }

    // The program, a handle on it that no other process can take over, and
    // its terminal.
    std::string trouverLeProgramme(bool parLeShell)
    {
        pid_t pid = 0;
        const bool trouve = attendreQue([&] {
            const pid_t volet = std::atoi(commande("display-message -p -t durees '#{pane_pid}'").c_str());
            if (volet <= 0)
                return false;
            if (!parLeShell) {
                pid = volet;
            } else {
                std::ifstream enfants("/proc/" + std::to_string(volet) + "/task/" + std::to_string(volet) + "/children");
                pid = 0;
                enfants >> pid;
                if (pid <= 0)
                    return false;
            }
            // The handle first, then what it names: a pid read above may
            // have been reaped and reused meanwhile, a handle cannot be.
            const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
            if (handle < 0)
                return false;
            std::ifstream exe("/proc/" + std::to_string(pid) + "/cmdline");
            std::string cmd;
            std::getline(exe, cmd, '\0');
            pollfd sortie{handle, POLLIN, 0};
            if (cmd != (parLeShell ? commandeTapee : std::string(DUREES_PROGRAMME)) || poll(&sortie, 1, 0) != 0) {
                close(handle);
                return false;
            }
            pidfd = handle;
            return true;
        });
        if (!trouve)
            return "the program did not start";
        programme = pid;
        std::string nom = commande("display-message -p -t durees '#{pane_tty}'");
        nom.erase(nom.find_last_not_of('\n') + 1);
        tty = open(nom.c_str(), O_RDONLY | O_NOCTTY);
        if (tty < 0)
            return "the pane's terminal cannot be opened";
        // The menu, then what came before it: all of it with tmux. The
        // rows are read without their blanks: a row that ends with one
        // shows it no more than an empty cell.
        if (!attendreQue([&] {
                const Vue v = ecran();
                std::string texte;
                for (const std::string& r : v.ecran)
                    for (const char c : r)
                        if (c != ' ')
                            texte += c;
                return texte.ends_with("tapez4") && enAttente();
            }))
            return "no menu";
        lu = octetsLus();
        envoyes = 0;
        rebaser(octetsEcrits(), tailleDeLaCopie());
        return "";
    }

    // Whether the program is still the one that the handle holds: /proc's
    // answers, read before, were then its own.
    bool vivant() const
    {
        siginfo_t info{};
        return waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
               info.si_pid == 0;
    }

    std::string proc(const char* fichier) const
    {
        std::ifstream f("/proc/" + std::to_string(programme) + "/" + fichier);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    long long octetsEcrits() const
    {
        const std::string io = proc("io");
        const auto i = io.find("wchar: ");
        return i == std::string::npos ? -1 : std::atoll(io.c_str() + i + 7);
    }

    long long tailleDeLaCopie() const
    {
        std::ifstream f(dossier + "/sortie", std::ios::binary | std::ios::ate);
        return f ? static_cast<long long>(f.tellg()) : 0;
    }

    // The program asleep in its wait for a key, nothing pending for it: no
    // signal, no key in the terminal.
    bool enAttente() const
    {
        int enEntree = -1;
        return attendUneTouche([this](const char* f) { return proc(f); }) && ioctl(tty, FIONREAD, &enEntree) == 0 &&
               enEntree == 0 && vivant();
    }

    void rebaser(long long w, long long c)
    {
        // Bytes read beyond the keys and the answers to the questions in
        // the copy, 6 bytes or more each: answers to questions that the
        // copy, lagging, holds only from now on.
        const long long enTrop = octetsLus() - lu - envoyes - 6 * questionsAPayer(c);
        avance = std::max(0LL, enTrop) / 6;
        ecrit = w;
        copie = c;
        lu = octetsLus();
        envoyes = 0;
    }

    // The questions about the cursor in tmux's copy since the last settled
    // state, up to byte `c`, but those whose answers were read before it.
    long long questionsAPayer(long long c) const
    {
        return std::max(0LL, occurrences(sortieDepuis(copie, c), "\x1b[6n") - avance);
    }

    // What tmux copied of the program's writing from byte `depuis` up to
    // byte `jusqua`.
    std::string sortieDepuis(long long depuis, long long jusqua) const
    {
        std::ifstream f(dossier + "/sortie", std::ios::binary);
        f.seekg(depuis);
        std::string octets(static_cast<std::size_t>(std::max(jusqua - depuis, 0LL)), '\0');
        f.read(octets.data(), static_cast<std::streamsize>(octets.size()));
        octets.resize(static_cast<std::size_t>(f.gcount()));
        return octets;
    }

    // Whether the program, having read `r` bytes, has read every key sent
    // since the last settled state: its reads count them, and tmux's answers
    // about the cursor, one for each question in tmux's copy (`c` bytes
    // long), at least 6 bytes.
    bool toutLu(long long r, long long c) const { return r - lu >= envoyes + 6 * questionsAPayer(c); }

    long long octetsLus() const
    {
        const std::string io = proc("io");
        const auto i = io.find("rchar: ");
        return i == std::string::npos ? -1 : std::atoll(io.c_str() + i + 7);
    }

    // A settled state: the program waiting for a key, and tmux's copy of
    // the pane holding all that it wrote since the last one. Bytes that the
    // program writes to /dev/null (its editor drawing unseen) never reach
    // tmux: once the program waits and tmux's copy no longer grows from one
    // capture to the next, those are taken as such.
    std::string attendreLeCalme(Vue& v)
    {
        long long avant = -1;
        std::vector<std::string> precedent;
        const bool calme = attendreQue([&] {
            if (!enAttente())
                return false;
            const long long r = octetsLus();
            const long long w = octetsEcrits();
            const long long c = tailleDeLaCopie();
            v = ecran();
            // The counts, the copy and the screen of one moment: the
            // program waited before and after, and read and wrote nothing
            // meanwhile.
            if (!toutLu(r, c) || !enAttente() || octetsLus() != r || octetsEcrits() != w)
                return false;
            if (c - copie == w - ecrit) {
                rebaser(w, c);
                return true;
            }
            if (c == avant && v.ecran == precedent) {
                rebaser(w, c);
                return true;
            }
            avant = c;
            precedent = v.ecran;
            return false;
        });
        if (!calme)
            return "the program never settled: " + std::string(enAttente() ? "waiting" : "not waiting") + ", in " +
                   proc("syscall") + "wrote " + std::to_string(octetsEcrits() - ecrit) + " bytes, tmux copied " +
                   std::to_string(tailleDeLaCopie() - copie);
        return "";
    }

    // The dialogue's lines for the answers so far, up to the next read.
    void ajouterLaSuite()
    {
        for (const std::string& l : dialogue.suite())
            lignes.push_back(l);
    }

    std::string agir(const Action& a)
    {
        switch (a.genre) {
        case Action::touche: {
            static const char* const touches[] = {"", "Left", "Right", "Home", "End", "C-a", "C-e", "BSpace", "DC",
                                                  "C-u", "C-w", "C-k"};
            envoyer(std::string("send-keys -t durees ") + touches[static_cast<int>(a.t)]);
            // The arrows, Home, End and Delete send at least 3 bytes.
            envoyes += static_cast<int>(a.t) <= static_cast<int>(Touche::fin) || a.t == Touche::suppr ? 3 : 1;
            ligne.taper(a.t);
            break;
        }
        case Action::texte: {
            std::string hex;
            char octet[4];
            for (const Caractere& c : a.lettres) {
                for (const char b : c.octets) {
                    std::snprintf(octet, sizeof octet, "%02x ", static_cast<unsigned char>(b));
                    hex += octet;
                }
                ligne.taper(Touche::car, c);
            }
            if (!hex.empty())
                envoyer("send-keys -t durees -H " + hex);
            envoyes += static_cast<long long>(hex.size() / 3);
            break;
        }
        case Action::ctrlL:
            envoyer("send-keys -t durees C-l");
            envoyes += 1;
            lignes.clear();
            effacees = true;
            ++effacements;
            ctrlL = true;
            horsDeVue = false;
            indecis = false;
            break;
        case Action::entree: {
            envoyer("send-keys -t durees Enter");
            envoyes += 1;
            for (const std::string& tenu : ligne.rangs(colonnes).tenus)
                lignes.push_back(tenu);
            dialogue.reponses.push_back(ligne.octets());
            ajouterLaSuite();
            ligne = {};
            horsDeVue = false;
            indecis = false;
            break;
        }
        case Action::taille: {
            const ModeleDeLigne avantLaLettre = ligne;
            std::string c;
            for (const auto& [x, y] : a.tailles)
                c += (c.empty() ? "" : " \\; ") + std::string("resize-window -t durees -x ") + std::to_string(x) +
                     " -y " + std::to_string(y);
            if (a.avecTouche) {
                std::string hex;
                char octet[4];
                for (const char b : a.lettre.octets) {
                    std::snprintf(octet, sizeof octet, "%02x ", static_cast<unsigned char>(b));
                    hex += octet;
                }
                c += " \\; send-keys -t durees -H " + hex;
                envoyes += static_cast<long long>(a.lettre.octets.size());
                ligne.taper(Touche::car, a.lettre);
            }
            // The row that tmux's cursor is on once tmux has laid its screen
            // out at the new size, before the program knows of it: above
            // the rows back to the line's start, which tmux rewraps with
            // the blanks that wide letters left, or the editor lays out,
            // the line's first rows are above the top row.
            const auto apres = a.tailles.back();
            ModeleDeLigne avantLeCurseur = ligne;
            avantLeCurseur.texte.resize(ligne.curseur);
            const int rangsAuDebut =
                std::max(static_cast<int>(replier(avantLeCurseur.rangs(colonnes).tenus.back(), apres.first, larges).size()),
                         ligne.rangs(apres.first).rang);
            // Where the cursor's column at a new width would be the same
            // on a terminal that does not rewrap, and no answer told tmux's
            // kind yet, the line is drawn as Ctrl-L draws it, as README
            // says: from any width of these to any later one, the program
            // told of some of them only.
            std::vector<int> largeurs{colonnes};
            for (const auto& [x, y] : a.tailles)
                largeurs.push_back(x);
            for (std::size_t i = 0; i < largeurs.size(); ++i)
                for (std::size_t j = i + 1; j < largeurs.size(); ++j)
                    indecis = indecis || avantLaLettre.colonneAmbigue(largeurs[i], largeurs[j]) ||
                              ligne.colonneAmbigue(largeurs[i], largeurs[j]);
            const long long depuis = copie;
            const std::string curseurY = commande(c + " \\; display-message -p -t durees '#{cursor_y}'");
            horsDeVue = horsDeVue || std::atoi(curseurY.c_str()) < rangsAuDebut;
            colonnes = apres.first;
            rangs = apres.second;
            const bool pris = attendreQue([&] {
                winsize t{};
                return ioctl(tty, TIOCGWINSZ, &t) == 0 && t.ws_col == colonnes && t.ws_row == rangs;
            });
            if (!pris)
                return "the pane never took " + std::to_string(colonnes) + "x" + std::to_string(rangs);
            // tmux lays its screen out at the new size at once, but gives
            // the size to the program's terminal later: a letter that the
            // program reads before then is drawn at the width that it
            // knows, on a screen already at another, which README names,
            // with Ctrl-L for it. Read after the size, the letter comes
            // after the redraw, which opens with the question about the
            // cursor, the cursor taken up, or the screen cleared from the
            // row's start; read first, the editor's drawing of it comes
            // first.
            if (a.avecTouche) {
                Vue v;
                if (std::string e = attendreLeCalme(v); !e.empty())
                    return e;
                const std::string debut = sortieDepuis(depuis, copie);
                const bool redessinee = debut.starts_with("\x1b[6n") || debut.starts_with("\x1bM") ||
                                        debut.starts_with("\r\x1b[C\x1b[J") || debut.starts_with(effacement);
                if (!redessinee)
                    return agir({Action::ctrlL});
            }
            break;
        }
        case Action::reprise:
            if (syscall(SYS_pidfd_send_signal, pidfd, SIGCONT, nullptr, 0) != 0)
                return "SIGCONT could not be sent";
            break;
        }
        return "";
    }

    // The screen against the model: the rows shown are the last rows of the
    // dialogue's lines and the line, as tmux lays them out at this width,
    // with nothing under them, and the cursor on the line's character.
    std::string comparer(const std::string& quand)
    {
        Vue v;
        if (std::string e = attendreLeCalme(v); !e.empty())
            return e + " after " + quand;
        if (v.largeur != colonnes || v.hauteur != rangs)
            return "the pane is " + std::to_string(v.largeur) + "x" + std::to_string(v.hauteur) + " after " + quand;
        // A line whose first rows went above the top row, where tmux may
        // keep them as no write can join them to the line, may be drawn
        // again on a cleared screen, as after Ctrl-L: only such a line, one
        // whose start could not be told at a new size, or in a step that
        // Ctrl-L ends anyway. Counted over all that tmux copied: its copy
        // may lag behind the screen, and hold a Ctrl-L's bytes only at the
        // next step.
        const long long vus = occurrences(sortieDepuis(0, copie), effacement);
        if (vus > effacements) {
            if (!horsDeVue && !ctrlL && !indecis)
                return "the screen was cleared after " + quand +
                       ", the line's start never above the top row and always to be told";
            effacements = vus;
            indecis = false;
            lignes.clear();
            effacees = true;
        }
        std::vector<std::string> attendu;
        for (const std::string& l : lignes)
            for (const std::string& r : replier(l, colonnes, larges))
                attendu.push_back(r);
        const ModeleDeLigne::Rangs r = ligne.rangs(colonnes);
        horsDeVue = horsDeVue || v.y < r.rang;
        const int curseur = static_cast<int>(attendu.size()) + r.rang;
        for (const std::string& rangee : r.rangees)
            attendu.push_back(rangee);
        // A line taller than the window shows its last rows, as the editor
        // lays them out (the empty row after rows filled exactly is there
        // wherever the cursor is); the cursor, which the editor counts from
        // the line's start, may show on another row than its character's,
        // as README says.
        ModeleDeLigne aLaFin = ligne;
        aLaFin.curseur = aLaFin.texte.size();
        if (const std::vector<std::string> toutes = aLaFin.rangs(colonnes).rangees;
            static_cast<int>(toutes.size()) > rangs) {
            if (v.ecran == std::vector<std::string>(toutes.end() - rangs, toutes.end()))
                return "";
            return "after " + quand + ", at " + std::to_string(colonnes) + "x" + std::to_string(rangs) +
                   ", the line is taller than the window and its last rows do not show:\n" + dessiner(v);
        }
        std::vector<std::string> vu = v.ecran;
        while (static_cast<int>(vu.size()) > v.y + 1 && vu.back().empty())
            vu.pop_back();
        // After Ctrl-L, what tmux keeps above the line (the screen that it
        // cleared, brought back when the window grows) is not the model's.
        int enHaut = 0;
        if (effacees && vu.size() > attendu.size()) {
            enHaut = static_cast<int>(vu.size() - attendu.size());
            vu.erase(vu.begin(), vu.begin() + enHaut);
        }
        bool pareil = vu.size() <= attendu.size() &&
                      v.y - enHaut == static_cast<int>(vu.size()) - 1 - (static_cast<int>(attendu.size()) - 1 - curseur);
        const std::size_t decalage = attendu.size() - std::min(attendu.size(), vu.size());
        for (std::size_t i = 0; pareil && i < vu.size(); ++i)
            pareil = vu[i] == attendu[decalage + i];
        pareil = pareil && v.x == r.colonne;
        if (pareil)
            return "";
        std::ostringstream d;
        d << "after " << quand << ", at " << colonnes << "x" << rangs << ", expected the screen to end with:\n";
        for (std::size_t i = 0; i < attendu.size(); ++i)
            d << (static_cast<int>(i) == curseur ? " >|" : "  |") << attendu[i] << "|\n";
        d << "with the cursor at column " << r.colonne << " of the row marked; the screen shows:\n" << dessiner(v);
        return d.str();
    }

    static std::string dessiner(const Vue& v)
    {
        std::ostringstream d;
        for (std::size_t i = 0; i < v.ecran.size(); ++i)
            d << (static_cast<int>(i) == v.y ? " >|" : "  |") << v.ecran[i] << "|\n";
        d << "cursor (column, row): " << v.x << ", " << v.y;
        return d.str();
    }

    std::string dossier;
    int colonnes = 0, rangs = 0;
    int pidfd = -1, tty = -1;
    pid_t programme = 0;
    std::string commandeTapee;  // what starts the program at the shell
    long long ecrit = 0, copie = 0;  // what the program wrote, what tmux copied, at the last settled state
    long long lu = 0, envoyes = 0;   // what it read then, and the keys' bytes sent since
    long long avance = 0;            // the answers read then to questions not yet in the copy
    std::vector<std::string> lignes;     // the dialogue's lines on the screen, answers included
    Dialogue dialogue;
    bool effacees = false;  // Ctrl-L was typed: the lines above are tmux's
    bool horsDeVue = false;  // the line's start was above the top row
    bool indecis = false;    // or could not be told at a new size
    bool ctrlL = false;          // typed in this step
    long long effacements = 0;   // the clears of the screen accounted for: Ctrl-L's, and those above
    ModeleDeLigne ligne;
};

// One session in a folder of its own, in the build folder, removed after.
std::string jouerDansUnDossier(const Session& s)
{
    std::string modele = std::string(DUREES_DOSSIER) + "/aleatoire-XXXXXX";
    if (mkdtemp(modele.data()) == nullptr)
        return "no folder for the session";
    std::string ecart;
    {
        Jeu jeu(modele);
        ecart = jeu.jouer(s);
    }
    if (std::system(("rm -rf '" + modele + "'").c_str()) != 0)
        ecart += "\n(the session's folder stays: " + modele + ")";
    return ecart;
}

class Aleatoire : public testing::TestWithParam<Lot> {};

TEST_P(Aleatoire, LEcranSuitLeModele)
{
    jouerLeLot(GetParam(), "aleatoire_test", true, jouerDansUnDossier);
}

// With seeds from the environment, one run of them (the full alphabet
// unless told).
const Lot lots[] = {
    {"every letter", 1, 10, false},
    {"ASCII", 1001, 10, true},
};

INSTANTIATE_TEST_SUITE_P(Tmux, Aleatoire,
                         std::getenv("DUREES_GRAINE") != nullptr ? testing::ValuesIn(lots, lots + 1) : testing::ValuesIn(lots),
                         nomDuLot);

}  // namespace
