// A place on the screen, for the key reader (the terminal's answer) and the
// line's layout (where the cursor stands).
#pragma once

// A place on the screen, counted from 0; also where a terminal says its
// cursor is.
struct Place {
    int rang = 0;
    int colonne = 0;
    bool operator==(const Place&) const = default;
};
