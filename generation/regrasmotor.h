#pragma once
// The few rules in which the file engines of the exercises differ. The 2019
// generator uses exercicio2019(); the 2018 generator builds on the same engine
// with exercicio2018().

struct RegrasMotor {
    // Text values (kind "S" and kinds outside the formatter's list) are
    // trimmed on both sides before they are formatted, so a leading blank of a
    // text is not kept. Line breaks are removed from text values in both
    // exercises.
    bool aparaTexto = false;
    // A run with error records is still packed into its archive, before the
    // error message, when the archive was asked for and the program runs in
    // developer mode.
    bool compactaComErrosEmDesenvolvimento = false;
    // The monthly writers shared by both exercises write the 2018 twins of
    // their layouts (queries and field rules of the 2018 court layouts).
    bool leiautes2018 = false;

    static RegrasMotor exercicio2019() { return {}; }
    static RegrasMotor exercicio2018() {
        RegrasMotor r;
        r.aparaTexto = true;
        r.compactaComErrosEmDesenvolvimento = true;
        r.leiautes2018 = true;
        return r;
    }
};
