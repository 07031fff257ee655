// A line of UTF-8 text as a terminal lays it out: its characters, each
// whole, and the rows that they take at a given width. For the resize rows
// of the libvterm and tmux tests, which type letters of one width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The characters of a UTF-8 text, each whole.
inline std::vector<std::string> caracteres(std::string_view texte)
{
    std::vector<std::string> liste;
    for (std::size_t i = 0; i < texte.size();) {
        std::size_t n = 1;
        while (i + n < texte.size() && (static_cast<unsigned char>(texte[i + n]) & 0xc0) == 0x80)
            ++n;
        liste.emplace_back(texte.substr(i, n));
        i += n;
    }
    return liste;
}

// `nombre` characters of `lettres` (UTF-8), taken in turn again and again.
inline std::vector<std::string> enBoucle(std::string_view lettres, int nombre)
{
    const std::vector<std::string> une = caracteres(lettres);
    std::vector<std::string> ligne;
    for (int i = 0; i < nombre; ++i)
        ligne.push_back(une[static_cast<std::size_t>(i) % une.size()]);
    return ligne;
}

// The rows that `ligne`, characters of `largeur` columns each, takes at
// `colonnes` columns.
inline std::vector<std::string> decouper(const std::vector<std::string>& ligne, int largeur, int colonnes)
{
    const auto parRang = static_cast<std::size_t>(colonnes / largeur);
    std::vector<std::string> rangees;
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        if (i % parRang == 0)
            rangees.emplace_back();
        rangees.back() += ligne[i];
    }
    return rangees;
}
