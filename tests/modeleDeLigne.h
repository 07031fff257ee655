// The edited line as a person sees it, for the randomized test: its
// characters (UTF-8, each whole, with the columns it takes), the cursor, the
// editing keys as README lists them, and the rows that the line takes at a
// width, as the editor lays it out: a character that does not fit at the end
// of a row goes to the next one, leaving a blank; a row filled to its end
// puts the cursor at the start of the next.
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
