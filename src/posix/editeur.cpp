// The answers typed at a POSIX terminal, when standard input and standard
// output are both terminals: each on a line edited by libedit, with the
// lines typed earlier in the run recalled by the arrows, and handed to the
// reader as if they had come from standard input. The terminal is given back
// exactly as it was found after every line.
//
// This file sets the editor up, or gives up on it, owns its state (the
// editor, its history, its keys), and hands its lines to the reader through
// a fopencookie stream. Calls libedit only through its table (libedit.hpp,
// which loads it here, when main asks for the input at a terminal, before
// the banner), the waits on the terminal (attente.hpp), the key reader
// (touches.hpp), the guard (garde.hpp) and the reading rule's blanks
// (lecture.hpp).

#include "attente.hpp"
#include "console.hpp"
#include "garde.hpp"
#include "lecture.hpp"
#include "libedit.hpp"
#include "redessin.hpp"
#include "touches.hpp"

#include <histedit.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

EditLine* editeur = nullptr;
History* historique = nullptr;
// Where libedit's own complaints go, and where the redraw has it draw
// unseen: /dev/null.
std::FILE* nulPart = nullptr;
// What the editor's last line still holds for the reader. It points into the
// editor's own buffer, which stays valid until the next el_gets.
std::string_view resteDeLigne;
// Set by finDeLEntree when it ends the input: the one end that el_gets's
// count of 0 may mean (see lireLigne).
bool finTapee = false;

// The keys, as the editor reads them: those typed while a line was edited
// that the editor had not read when the line ended come first.
Touches touches{{[] { attendreUneTouche(editeur, touches, nulPart); }, entreeLisibleAvant,
                 [](char* tampon, std::size_t taille) { return read(STDIN_FILENO, tampon, taille); }},
                {},
                0};

// The editor's reader: one character, decoded in the person's locale. In
// the editor's mode a read of 0 bytes is no key typed: the terminal has hung
// up, and the line fails as a read at a terminal gone away does (EIO). The
// editor has drawn the last key by then: where it took its cursor above the
// screen, the line is drawn again first.
int lireUnCaractere(EditLine* e, wchar_t* caractere)
{
    garderLeCurseurVisible(e, nulPart);
    refaireLeRangDuCurseur(e);
    noterLaLongueur(e);
    // Once the keys typed are all taken: a paste is not slowed down.
    if (!aDesTouches(touches) && !entreeLisibleAvant(std::chrono::steady_clock::time_point{}))
        rejoindreLaFin(e);
    const int lu = lireCaractere(touches, *caractere);
    if (lu == 0)
        errno = EIO;
    return lu == 0 ? -1 : lu;
}

// Ctrl-D on an empty line ends the input, with nothing written: the screen
// looks as after a line-mode read, and what follows starts on that line.
// Elsewhere it erases the character under the cursor, as libedit's own
// binding does. A NUL byte on an empty line ends the input too: an end of
// input typed in line mode, ahead or just as the editor takes the terminal,
// reaches it as that byte. Elsewhere a NUL does nothing.
unsigned char finDeLEntree(EditLine* e, int touche)
{
    const LineInfo* ligne = libedit.el_line(e);
    if (ligne->buffer == ligne->lastchar) {
        finTapee = true;
        return CC_EOF;
    }
    if (touche == '\0')
        return CC_NORM;
    if (ligne->cursor == ligne->lastchar)
        return CC_ERROR;
    libedit.el_cursor(e, 1);
    libedit.el_deletestr(e, 1);
    return CC_REFRESH;
}

// Ctrl-L: drawn by the program, so that a terminal that rewraps keeps the
// line as one (redessin.hpp).
unsigned char effacer(EditLine* e, int)
{
    effacerLEcran(e, nulPart);
    return CC_NORM;
}

const char* sansInvite(EditLine*)
{
    return "";
}

// A line with more than blanks, for the arrows to recall.
void retenir(std::string_view ligne)
{
    if (std::all_of(ligne.begin(), ligne.end(), [](char c) { return estBlanc(static_cast<unsigned char>(c)); }))
        return;
    HistEvent evenement;
    libedit.history(historique, &evenement, H_ENTER, std::string(ligne).c_str());
}

// The reading side of the edited input: one edited line at a time, handed to
// the reader as if it had come from standard input. 0 at the end of input
// (Ctrl-D on an empty line), -1 with errno when the terminal fails, cannot be
// set, or hangs up (EIO when nothing better is known).
//
// el_gets gives no line (NULL) in three cases. With a count of 0, either
// after our own end of input, finDeLEntree's CC_EOF, which finTapee notes
// where it is made; or when libedit cannot set the terminal (a job whose
// process group is orphaned), errno then forced to 0: that is a failed read
// (EIO), no end at all. With a count of -1, the source of bytes failed
// (lireUnCaractere), errno set.
ssize_t lireLigne(void*, char* tampon, std::size_t taille)
{
    if (resteDeLigne.empty()) {
        // Answers typed ahead go through the editor too, and are drawn as
        // it takes them, whether the terminal echoed them when they were
        // typed or not (typed while a shell's own editor held the terminal,
        // nobody did). An end of input typed ahead in line mode reaches
        // the editor as a NUL byte, which ends the input on an empty line.
        int longueur = 0;
        finTapee = false;
        nouvelleLigne();
        const char* ligne = libedit.el_gets(editeur, &longueur);
        const int erreur = errno;
        if (ligne != nullptr && longueur > 0)
            apresLEntree(editeur);
        // libedit leaves a terminal of its own making between lines.
        rendreLeTerminal();
        // Back in the person's settings: what the terminal holds now was
        // typed while the line was edited, and line mode has made one line
        // of it. It is kept for the editor.
        garderCeQuiAttend(touches);
        if (ligne == nullptr || longueur <= 0) {
            if (longueur == 0 && finTapee)
                return 0;
            // A terminal that failed, went away or could not be set: the
            // read failed, whatever libedit left in errno.
            errno = erreur != 0 ? erreur : EIO;
            return -1;
        }
        resteDeLigne = std::string_view(ligne, static_cast<std::size_t>(longueur));
        retenir(resteDeLigne);
    }
    const std::size_t n = std::min(taille, resteDeLigne.size());
    std::memcpy(tampon, resteDeLigne.data(), n);
    resteDeLigne.remove_prefix(n);
    return static_cast<ssize_t>(n);
}

// A set-up that failed: the terminal is given back, since el_init has set
// one of its own making, then the editor, its history and its stream for
// complaints are let go. The editor is first told not to edit, so that
// el_end leaves the terminal alone: it would set it with TCSAFLUSH, and the
// answers typed ahead would be lost.
std::FILE* abandonner()
{
    rendreLeTerminal();
    if (editeur != nullptr) {
        libedit.el_set(editeur, EL_EDITMODE, 0);
        libedit.el_end(editeur);
    }
    if (historique != nullptr)
        libedit.history_end(historique);
    if (nulPart != nullptr)
        std::fclose(nulPart);
    editeur = nullptr;
    historique = nullptr;
    nulPart = nullptr;
    return nullptr;
}

// The edited input, or nullptr when libedit cannot be set up.
std::FILE* ouvrirLEditeur()
{
    // Keys are decoded, and shown, in the character set of the person's
    // locale: "é" is then one character at a UTF-8 terminal. Only that
    // category is taken, and only here, since nothing else in the program
    // depends on the locale: a run without the editor keeps the C locale.
    if (!chargerLibedit())
        return nullptr;
    std::setlocale(LC_CTYPE, "");
    historique = libedit.history_init();
    // libedit's own complaints (an unknown TERM, say) stay off the screen:
    // it then edits as on a dumb terminal, and standard error is for the
    // program's own message.
    nulPart = std::fopen("/dev/null", "w");
    // libedit writes a character at a time, and flushes when it has drawn:
    // a buffer of the C library's sends each of its redraws in one write.
    // Nothing has been written yet, and the dialogue's lines are short, so
    // each of them still goes out in one write.
    static char tampon[BUFSIZ];
    std::setvbuf(stdout, tampon, _IOFBF, sizeof tampon);
    editeur = libedit.el_init("durees", stdin, stdout, nulPart != nullptr ? nulPart : stderr);
    if (historique == nullptr || editeur == nullptr)
        return abandonner();
    HistEvent evenement;
    libedit.history(historique, &evenement, H_SETSIZE, 1000);
    libedit.el_set(editeur, EL_EDITOR, "emacs");
    // The line drawn by writing over it, never by inserting or deleting
    // characters in a row: a terminal that rewraps (tmux) shifts only the
    // row, and the rest of a wrapped line was lost.
    for (const char* capacite : {"im", "ic", "IC", "dc", "DC"})
        libedit.el_set(editeur, EL_SETTC, capacite, "", nullptr);
    libedit.el_set(editeur, EL_PROMPT, sansInvite);
    libedit.el_set(editeur, EL_HIST, libedit.history, historique);
    libedit.el_set(editeur, EL_GETCFN, lireUnCaractere);
    libedit.el_set(editeur, EL_ADDFN, "durees-fin", "end of input on an empty line", finDeLEntree);
    libedit.el_set(editeur, EL_BIND, "^D", "durees-fin", nullptr);
    libedit.el_set(editeur, EL_BIND, "^@", "durees-fin", nullptr);
    libedit.el_set(editeur, EL_ADDFN, "durees-effacer", "clear the screen, the line at the top", effacer);
    libedit.el_set(editeur, EL_BIND, "^L", "durees-effacer", nullptr);
    // The bindings that a person expects from other line editors: Ctrl-W
    // erases the word before the cursor, Ctrl-U everything before it.
    libedit.el_set(editeur, EL_BIND, "^W", "ed-delete-prev-word", nullptr);
    libedit.el_set(editeur, EL_BIND, "^U", "vi-kill-line-prev", nullptr);
    // Home, End and Delete as the Linux console and rxvt send them, whatever
    // the terminal description says.
    libedit.el_set(editeur, EL_BIND, "\\e[1~", "ed-move-to-beg", nullptr);
    libedit.el_set(editeur, EL_BIND, "\\e[7~", "ed-move-to-beg", nullptr);
    libedit.el_set(editeur, EL_BIND, "\\e[4~", "ed-move-to-end", nullptr);
    libedit.el_set(editeur, EL_BIND, "\\e[8~", "ed-move-to-end", nullptr);
    libedit.el_set(editeur, EL_BIND, "\\e[3~", "ed-delete-next-char", nullptr);
    // el_init sets a terminal of its own making: the lines written before
    // the first answer is edited show in the person's own settings.
    rendreLeTerminal();
    std::FILE* const edite = fopencookie(nullptr, "r", {lireLigne, nullptr, nullptr, nullptr});
    return edite != nullptr ? edite : abandonner();
}

}  // namespace

std::FILE* entreeConsole()
{
    if (!mettreLeTerminalSousGarde())
        return stdin;
    static std::FILE* const edite = ouvrirLEditeur();
    return edite != nullptr ? edite : stdin;
}
