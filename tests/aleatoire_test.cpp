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
// in the suite; more from the environment:
//   DUREES_GRAINE=N      the first seed (default: the fixed set)
//   DUREES_SESSIONS=N    how many seeds from there
//   DUREES_ALPHABET=ascii  letters of one byte only
//   DUREES_SANS_REDUIRE=1  the failing session reported whole, at once

#include <gtest/gtest.h>

#include "modeleDeLigne.h"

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

const std::vector<std::string> larges{"日"};

// One action of a session.
struct Action {
    enum Genre { touche, texte, ctrlL, entree, taille, reprise } genre;
    Touche t = Touche::car;
    std::vector<Caractere> lettres{};  // texte: typed at once
    std::vector<std::pair<int, int>> tailles{};  // taille: columns, rows, in turn
    bool avecTouche = false;  // taille: a letter typed with the last resize
    Caractere lettre{};
};

const char* nomDe(Touche t)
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

std::string decrire(const Action& a)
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

std::vector<Caractere> alphabet(bool ascii)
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

Session tirer(unsigned graine, bool ascii)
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
std::vector<std::string> avantLaLecture(const std::vector<std::string>& reponses, bool& fini)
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
    for (auto limite = std::chrono::steady_clock::now() + 10s; ecrit && std::chrono::steady_clock::now() < limite;) {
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
        std::this_thread::sleep_for(1ms);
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
        bool reussi = false;
        const std::string sortie =
            commande("new-session -d -s durees -x " + std::to_string(colonnes) + " -y " + std::to_string(rangs) +
                         " \"" + lancement + "\" \\; set-option -g remain-on-exit on \\; set-option -g history-limit 5000"
                         " \\; pipe-pane -t durees 'cat >>" + dossier + "/sortie'",
                     &reussi);
        if (!reussi)
            return "tmux did not start: " + sortie;
        if (s.parLeShell) {
            if (!attendreQue([&] { return ecran().ecran.size() > 0 && ecran().ecran[0] == "$"; }))
                return "no shell prompt";
            envoyer("send-keys -t durees -l \"" DUREES_PROGRAMME "\" \\; send-keys -t durees Enter");
            lignes = {"$ " DUREES_PROGRAMME};
        }
        if (std::string e = trouverLeProgramme(s.parLeShell); !e.empty())
            return e;
        reponses = {};
        ajouterLaSuite();
        ligne = {};
        if (std::string e = comparer("the start"); !e.empty())
            return e;
        int numero = 0;
        for (const Action& a : s.actions) {
            ++numero;
            if (std::string e = agir(a); !e.empty())
                return e;
            if (fini)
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
        const std::string l = "env -u TMUX LC_ALL=C.UTF-8 '" DUREES_TMUX "' -f /dev/null -S '" + dossier +
                              "/serveur' " + arguments + " 2>&1";
        std::FILE* tube = popen(l.c_str(), "r");
        std::string sortie;
        char bloc[4096];
        for (std::size_t n; tube != nullptr && (n = std::fread(bloc, 1, sizeof bloc, tube)) > 0;)
            sortie.append(bloc, n);
        const int statut = tube != nullptr ? pclose(tube) : -1;
        if (reussi != nullptr)
            *reussi = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
        return sortie;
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
            if (cmd != DUREES_PROGRAMME || poll(&sortie, 1, 0) != 0) {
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
        const std::string appel = proc("syscall");
        if (!appel.starts_with(std::to_string(SYS_ppoll) + " "))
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
        int enEntree = -1;
        return ioctl(tty, FIONREAD, &enEntree) == 0 && enEntree == 0 && vivant();
    }

    void rebaser(long long w, long long c)
    {
        ecrit = w;
        copie = c;
        lu = octetsLus();
        envoyes = 0;
    }

    // Whether the program has read every key sent since the last settled
    // state: its reads count them, and tmux's answers about the cursor, one
    // for each question in tmux's copy (`c` bytes long), at least 6 bytes.
    bool toutLu(long long c) const
    {
        std::string nouveau;
        {
            std::ifstream f(dossier + "/sortie", std::ios::binary);
            f.seekg(copie);
            nouveau.resize(static_cast<std::size_t>(std::max(c - copie, 0LL)));
            f.read(nouveau.data(), static_cast<std::streamsize>(nouveau.size()));
        }
        long long questionsDePosition = 0;
        for (std::size_t i = nouveau.find("\x1b[6n"); i != std::string::npos; i = nouveau.find("\x1b[6n", i + 1))
            ++questionsDePosition;
        return octetsLus() - lu >= envoyes + 6 * questionsDePosition;
    }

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
            const long long w = octetsEcrits();
            const long long c = tailleDeLaCopie();
            v = ecran();
            if (!toutLu(c))
                return false;
            if (c - copie == w - ecrit && enAttente()) {
                rebaser(w, c);
                return true;
            }
            if (c == avant && v.ecran == precedent && enAttente()) {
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
        const std::vector<std::string> vues = avantLaLecture(reponses, fini);
        for (std::size_t j = dejaMontrees; j < vues.size(); ++j)
            lignes.push_back(vues[j]);
        dejaMontrees = vues.size();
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
            break;
        case Action::entree: {
            envoyer("send-keys -t durees Enter");
            envoyes += 1;
            for (const std::string& tenu : ligne.rangs(colonnes).tenus)
                lignes.push_back(tenu);
            reponses.push_back(ligne.octets());
            ajouterLaSuite();
            ligne = {};
            break;
        }
        case Action::taille: {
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
            const long long avant = octetsLus();
            envoyer(c);
            colonnes = a.tailles.back().first;
            rangs = a.tailles.back().second;
            // tmux lays its screen out at the new size at once, but gives
            // the size to the program's terminal later: a letter that the
            // program reads before then is drawn at the width that it
            // knows, on a screen already at another, which README names,
            // with Ctrl-L for it. Seen read before the size came (read
            // counted first, the size looked at after), Ctrl-L is typed.
            bool avantLaTaille = false;
            const bool pris = attendreQue([&] {
                const bool dejaLue = octetsLus() > avant;
                winsize t{};
                const bool taille = ioctl(tty, TIOCGWINSZ, &t) == 0 && t.ws_col == colonnes && t.ws_row == rangs;
                avantLaTaille = avantLaTaille || (a.avecTouche && dejaLue && !taille);
                return taille;
            });
            if (!pris)
                return "the pane never took " + std::to_string(colonnes) + "x" + std::to_string(rangs);
            if (avantLaTaille)
                return agir({Action::ctrlL});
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
        std::vector<std::string> attendu;
        for (const std::string& l : lignes)
            for (const std::string& r : replier(l, colonnes, larges))
                attendu.push_back(r);
        const ModeleDeLigne::Rangs r = ligne.rangs(colonnes);
        const int curseur = static_cast<int>(attendu.size()) + r.rang;
        for (const std::string& rangee : r.rangees)
            attendu.push_back(rangee);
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
        d << "with the cursor at column " << r.colonne << " of the row marked; the screen shows:\n";
        for (std::size_t i = 0; i < v.ecran.size(); ++i)
            d << (static_cast<int>(i) == v.y ? " >|" : "  |") << v.ecran[i] << "|\n";
        d << "cursor (column, row): " << v.x << ", " << v.y;
        return d.str();
    }

    std::string dossier;
    int colonnes = 0, rangs = 0;
    int pidfd = -1, tty = -1;
    pid_t programme = 0;
    long long ecrit = 0, copie = 0;  // what the program wrote, what tmux copied, at the last settled state
    long long lu = 0, envoyes = 0;   // what it read then, and the keys' bytes sent since
    std::vector<std::string> lignes;     // the dialogue's lines on the screen, answers included
    std::vector<std::string> reponses;   // the answers handed over
    std::size_t dejaMontrees = 0;        // of the dialogue's lines, those in `lignes`
    bool fini = false;
    bool effacees = false;  // Ctrl-L was typed: the lines above are tmux's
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

std::string rapport(const Session& s, bool ascii, const std::string& ecart)
{
    std::ostringstream d;
    d << "seed " << s.graine << (ascii ? " (ASCII)" : "") << ": a " << s.colonnes << "x" << s.rangs << " window, "
      << (s.parLeShell ? "from bash" : "in the pane") << ", " << s.actions.size() << " actions:\n";
    for (const Action& a : s.actions)
        d << "  " << decrire(a) << '\n';
    return d.str() + ecart + "\nreplay: DUREES_GRAINE=" + std::to_string(s.graine) + " DUREES_SESSIONS=1" +
           (ascii ? " DUREES_ALPHABET=ascii" : "") + " tests/aleatoire_test";
}

// The session with as few actions as still fail: each action taken out in
// turn, kept out while the session still fails.
Session reduire(Session s, std::string& ecart)
{
    for (bool encore = true; encore;) {
        encore = false;
        for (std::size_t i = 0; i < s.actions.size(); ++i) {
            Session essai = s;
            essai.actions.erase(essai.actions.begin() + static_cast<std::ptrdiff_t>(i));
            if (std::string e = jouerDansUnDossier(essai); !e.empty()) {
                s = essai;
                ecart = e;
                encore = true;
                --i;
            }
        }
    }
    return s;
}

struct Lot {
    const char* nom;
    unsigned premiere;
    int sessions;
    bool ascii;
};

class Aleatoire : public testing::TestWithParam<Lot> {};

TEST_P(Aleatoire, LEcranSuitLeModele)
{
    Lot lot = GetParam();
    if (const char* g = std::getenv("DUREES_GRAINE"))
        lot.premiere = static_cast<unsigned>(std::strtoul(g, nullptr, 10));
    if (const char* n = std::getenv("DUREES_SESSIONS"))
        lot.sessions = std::atoi(n);
    if (const char* a = std::getenv("DUREES_ALPHABET"))
        lot.ascii = std::string(a) == "ascii";
    int echecs = 0;
    for (int i = 0; i < lot.sessions && echecs < 3; ++i) {
        const Session s = tirer(lot.premiere + static_cast<unsigned>(i), lot.ascii);
        std::string ecart = jouerDansUnDossier(s);
        if (ecart.empty())
            continue;
        ++echecs;
        const Session reduite = std::getenv("DUREES_SANS_REDUIRE") != nullptr ? s : reduire(s, ecart);
        ADD_FAILURE() << rapport(reduite, lot.ascii, ecart);
    }
}

// With seeds from the environment, one run of them (the full alphabet
// unless told).
const Lot lots[] = {
    {"every letter", 1, 10, false},
    {"ASCII", 1001, 10, true},
};

std::string nomDuLot(const testing::TestParamInfo<Lot>& info)
{
    return std::string(info.param.nom) == "ASCII" ? "Ascii" : "ToutesLesLettres";
}

INSTANTIATE_TEST_SUITE_P(Tmux, Aleatoire,
                         std::getenv("DUREES_GRAINE") != nullptr ? testing::ValuesIn(lots, lots + 1) : testing::ValuesIn(lots),
                         nomDuLot);

}  // namespace
