// Found before the system's libedit (LD_LIBRARY_PATH) by one case of the
// terminal test, under libedit's soname: a library that loads, but lacks the
// last function that the editor looks up, `history`. The editor must find
// that out before it calls any of them; each one here ends the program if
// it is called all the same.

#include <cstdlib>

extern "C" {
void el_init() { std::abort(); }
void el_end() { std::abort(); }
void el_gets() { std::abort(); }
void el_set() { std::abort(); }
void el_get() { std::abort(); }
void el_line() { std::abort(); }
void el_wline() { std::abort(); }
void el_cursor() { std::abort(); }
void el_deletestr() { std::abort(); }
void el_resize() { std::abort(); }
void history_init() { std::abort(); }
void history_end() { std::abort(); }
}
