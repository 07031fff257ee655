// The edited line as a person sees it, for the randomized test: its
// characters (UTF-8, each whole, with the columns it takes), the cursor, the
// editing keys as README lists them, and the rows that the line takes at a
// width, as the editor lays it out: a character that does not fit at the end
// of a row goes to the next one, leaving a blank; a row filled to its end
// puts the cursor at the start of the next. Around the line, the screen of
// a terminal that does not rewrap (EcranSansRepli); tmux's is the
// randomized tmux test's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

struct Caractere {
    std::string octets;  // UTF-8
    int colonnes;        // 1 or 2
    bool mot;            // part of a word, for Ctrl-W
};

// The keys that edit the line; Enter and Ctrl-L are the session's.
enum class Touche { car, gauche, droite, debut, fin, ctrlA, ctrlE, arriere, suppr, ctrlU, ctrlW, ctrlK };

struct ModeleDeLigne {
    std::vector<Caractere> texte;
    std::size_t curseur = 0;

    void taper(Touche t, const Caractere& c = {})
    {
        switch (t) {
        case Touche::car:
            texte.insert(texte.begin() + static_cast<std::ptrdiff_t>(curseur), c);
            ++curseur;
            break;
        case Touche::gauche:
            if (curseur > 0)
                --curseur;
            break;
        case Touche::droite:
            if (curseur < texte.size())
                ++curseur;
            break;
        case Touche::debut:
        case Touche::ctrlA:
            curseur = 0;
            break;
        case Touche::fin:
        case Touche::ctrlE:
            curseur = texte.size();
            break;
        case Touche::arriere:
            if (curseur > 0)
                texte.erase(texte.begin() + static_cast<std::ptrdiff_t>(--curseur));
            break;
        case Touche::suppr:
            if (curseur < texte.size())
                texte.erase(texte.begin() + static_cast<std::ptrdiff_t>(curseur));
            break;
        case Touche::ctrlU:
            texte.erase(texte.begin(), texte.begin() + static_cast<std::ptrdiff_t>(curseur));
            curseur = 0;
            break;
        case Touche::ctrlW: {
            // The blanks before the cursor, then the word before them.
            std::size_t i = curseur;
            while (i > 0 && !texte[i - 1].mot)
                --i;
            while (i > 0 && texte[i - 1].mot)
                --i;
            texte.erase(texte.begin() + static_cast<std::ptrdiff_t>(i),
                        texte.begin() + static_cast<std::ptrdiff_t>(curseur));
            curseur = i;
            break;
        }
        case Touche::ctrlK:
            texte.erase(texte.begin() + static_cast<std::ptrdiff_t>(curseur), texte.end());
            break;
        }
    }

    std::string octets() const
    {
        std::string s;
        for (const Caractere& c : texte)
            s += c.octets;
        return s;
    }

    // Whether, at a new width, the terminal's column for the cursor may be
    // the same on both kinds of terminal, the line last drawn at `avant`
    // columns: one that leaves its text keeps the cursor on its column, cut
    // to the last one or just past it; one that rewraps takes the cells
    // before it (the blanks left by wide letters too) to rows `apres` wide,
    // and may leave it at the end of the row above where they fill their
    // rows exactly. A terminal whose kind no answer told yet then has the
    // line drawn as Ctrl-L draws it, as README says.
    bool colonneAmbigue(int avant, int apres) const
    {
        const int gardee = rangs(avant).colonne;
        const std::vector<int> garde{std::min(gardee, apres - 1), std::min(gardee, apres)};
        std::vector<int> cellules;
        int colonne = 0;
        for (std::size_t i = 0; i < curseur; ++i) {
            if (colonne + texte[i].colonnes > avant) {
                cellules.insert(cellules.end(), static_cast<std::size_t>(avant - colonne), 1);
                colonne = 0;
            }
            cellules.push_back(texte[i].colonnes);
            colonne = (colonne + texte[i].colonnes) % avant;
        }
        colonne = 0;
        bool plein = false;
        for (const int l : cellules) {
            if (colonne + l > apres)
                colonne = 0;
            colonne += l;
            plein = colonne >= apres;
            if (plein)
                colonne = 0;
        }
        std::vector<int> replie{colonne};
        if (plein || (curseur < texte.size() && colonne + texte[curseur].colonnes > apres))
            replie = {0, apres - 1, apres};
        return std::find_first_of(garde.begin(), garde.end(), replie.begin(), replie.end()) != garde.end();
    }

    // The line at `colonnes` columns: its rows, blanks at their ends left
    // out, and the cursor's row and column. The cursor's row is always
    // there, empty when the text fills the row above.
    struct Rangs {
        std::vector<std::string> rangees;
        int rang = 0;
        int colonne = 0;
        // The text as tmux holds it once the line is left: one line, the
        // blanks left by wide letters in it, since the editor, typing, and
        // the program, drawing anew, both write them.
        std::vector<std::string> tenus{""};
    };

    Rangs rangs(int colonnes) const
    {
        Rangs r;
        r.rangees.emplace_back();
        int colonne = 0;
        const auto placer = [&](const Caractere& c, bool estCurseur) {
            if (colonne + c.colonnes > colonnes) {
                r.tenus.back() += std::string(static_cast<std::size_t>(colonnes - colonne), ' ');
                r.rangees.back() += std::string(static_cast<std::size_t>(colonnes - colonne), ' ');
                r.rangees.emplace_back();
                colonne = 0;
            }
            if (estCurseur) {
                r.rang = static_cast<int>(r.rangees.size()) - 1;
                r.colonne = colonne;
            }
            r.rangees.back() += c.octets;
            r.tenus.back() += c.octets;
            colonne += c.colonnes;
            if (colonne >= colonnes) {
                r.rangees.emplace_back();
                colonne = 0;
            }
        };
        for (std::size_t i = 0; i < texte.size(); ++i)
            placer(texte[i], i == curseur);
        if (curseur >= texte.size()) {
            r.rang = static_cast<int>(r.rangees.size()) - 1;
            r.colonne = colonne;
        }
        for (std::string& rangee : r.rangees)
            rangee.erase(rangee.find_last_not_of(' ') + 1);
        // The empty row after a full one, but where the cursor stands.
        while (r.rangees.size() > 1 && r.rangees.back().empty() && static_cast<int>(r.rangees.size()) - 1 > r.rang)
            r.rangees.pop_back();
        return r;
    }
};

// A line of text (UTF-8) as a terminal that rewraps lays it out at
// `colonnes`: its rows, blanks at their ends left out. `larges` holds the
// characters of two columns.
inline std::vector<std::string> replier(const std::string& ligne, int colonnes, const std::vector<std::string>& larges)
{
    std::vector<std::string> rangees(1);
    int colonne = 0;
    for (std::size_t i = 0; i < ligne.size();) {
        std::size_t n = 1;
        while (i + n < ligne.size() && (static_cast<unsigned char>(ligne[i + n]) & 0xc0) == 0x80)
            ++n;
        const std::string c = ligne.substr(i, n);
        i += n;
        const int l = std::find(larges.begin(), larges.end(), c) != larges.end() ? 2 : 1;
        if (colonne + l > colonnes) {
            rangees.emplace_back();
            colonne = 0;
        }
        rangees.back() += c;
        colonne += l;
        if (colonne >= colonnes && i < ligne.size()) {
            rangees.emplace_back();
            colonne = 0;
        }
    }
    for (std::string& rangee : rangees)
        rangee.erase(rangee.find_last_not_of(' ') + 1);
    return rangees;
}

// The characters of a row that start within `colonnes` columns: what a
// terminal that does not rewrap keeps of it when it is made narrower
// (libvterm keeps a wide letter whose first column is the last one).
inline std::string couper(const std::string& rangee, int colonnes, const std::vector<std::string>& larges)
{
    std::string gardee;
    int colonne = 0;
    for (std::size_t i = 0; i < rangee.size() && colonne < colonnes;) {
        std::size_t n = 1;
        while (i + n < rangee.size() && (static_cast<unsigned char>(rangee[i + n]) & 0xc0) == 0x80)
            ++n;
        const std::string c = rangee.substr(i, n);
        i += n;
        colonne += std::find(larges.begin(), larges.end(), c) != larges.end() ? 2 : 1;
        gardee += c;
    }
    gardee.erase(gardee.find_last_not_of(' ') + 1);
    return gardee;
}

// The screen of a terminal that leaves its text where it is at a new size,
// as xterm and libvterm do, with the edited line at its bottom. The rows
// above the line stay as they were written: cut when the window is made
// narrower, never joined again when it is made wider. A window made shorter
// drops the empty rows under the line first, then pushes rows off the top;
// one made taller adds empty rows under them. The program then draws the
// line anew from the row where it starts, at the new width; a line that
// grows past the bottom row pushes rows off the top.
struct EcranSansRepli {
    int colonnes = 80, rangs = 24;
    std::vector<std::string> larges;
    std::vector<std::string> dessus{};  // the rows above the line, from the top row

    // A line of the dialogue, written at the window's width.
    void ecrire(const std::string& ligne)
    {
        for (const std::string& r : replier(ligne, colonnes, larges))
            dessus.push_back(r);
        defiler(ModeleDeLigne{});
    }

    // Enter: the line's rows stay as drawn, the cursor past their end.
    void garder(ModeleDeLigne ligne)
    {
        ligne.curseur = ligne.texte.size();
        for (const std::string& r : ligne.rangs(colonnes).rangees)
            dessus.push_back(r);
    }

    // Ctrl-L: the line on the top row.
    void effacer() { dessus.clear(); }

    // The rows that `ligne` takes down the screen: those of its text, and
    // the empty row after a row that the text fills to its end, where the
    // editor takes the terminal's cursor once it has written there,
    // wherever the cursor is in the text.
    std::size_t hauteur(ModeleDeLigne ligne) const
    {
        ligne.curseur = ligne.texte.size();
        return ligne.rangs(colonnes).rangees.size();
    }

    void redimensionner(int c, int r, const ModeleDeLigne& ligne)
    {
        const std::size_t enTrop =
            std::max<std::size_t>(dessus.size() + hauteur(ligne), static_cast<std::size_t>(r)) - static_cast<std::size_t>(r);
        dessus.erase(dessus.begin(), dessus.begin() + static_cast<std::ptrdiff_t>(std::min(enTrop, dessus.size())));
        for (std::string& d : dessus)
            d = couper(d, c, larges);
        colonnes = c;
        rangs = r;
        defiler(ligne);
    }

    // The rows above pushed off the top, as many as `ligne` needs.
    void defiler(const ModeleDeLigne& ligne)
    {
        const std::size_t n = hauteur(ligne);
        const auto fenetre = static_cast<std::size_t>(rangs);
        if (dessus.size() + n > fenetre)
            dessus.erase(dessus.begin(),
                         dessus.begin() + static_cast<std::ptrdiff_t>(std::min(dessus.size(), dessus.size() + n - fenetre)));
    }

    // The whole screen with `ligne` drawn, every row, and the cursor's row
    // and column; a row above the top (a line taller than the window) is -1.
    std::vector<std::string> vue(const ModeleDeLigne& ligne, int& rang, int& colonne)
    {
        defiler(ligne);
        const ModeleDeLigne::Rangs r = ligne.rangs(colonnes);
        std::vector<std::string> tout = dessus;
        tout.insert(tout.end(), r.rangees.begin(), r.rangees.end());
        tout.resize(dessus.size() + hauteur(ligne));
        const int cache = std::max(0, static_cast<int>(tout.size()) - rangs);
        tout.erase(tout.begin(), tout.begin() + cache);
        tout.resize(static_cast<std::size_t>(rangs));
        rang = std::max(-1, static_cast<int>(dessus.size()) + r.rang - cache);
        colonne = r.colonne;
        return tout;
    }
};
