// libedit, loaded only when the dialogue runs at a terminal, so that a run
// in a pipe or from the command line never pays for loading it: the table
// of the functions that the editor calls, found once in the library that
// the headers describe (its soname, DUREES_LIBEDIT). Every call to libedit
// goes through this table, from editeur.cpp and redessin.cpp. Calls the
// dynamic loader, fork for a first try where a fault cannot hurt, and
// ecrireErreur when it fails.
#pragma once

#include <histedit.h>

struct Libedit {
    decltype(&::el_init) el_init;
    decltype(&::el_end) el_end;
    decltype(&::el_gets) el_gets;
    decltype(&::el_set) el_set;
    decltype(&::el_get) el_get;
    decltype(&::el_line) el_line;
    decltype(&::el_wline) el_wline;
    decltype(&::el_cursor) el_cursor;
    decltype(&::el_deletestr) el_deletestr;
    decltype(&::el_resize) el_resize;
    decltype(&::history_init) history_init;
    decltype(&::history_end) history_end;
    decltype(&::history) history;
};

// Empty until chargerLibedit() has filled it.
extern Libedit libedit;

// Loads libedit and finds its functions. False, having said why on standard
// error, when it cannot (a file that the loader refuses, that faults while
// it loads, or that lacks a function): the answers are then typed in the
// terminal's own line mode, without the arrows.
bool chargerLibedit();
