#pragma once
// The few rules in which the file engines of the exercises differ. The 2019
// generator uses exercicio2019(); the 2018 generator builds on the same engine
// with exercicio2018(). What a shared writer does differently in 2018 is a
// named rule of its own variant (VarianteXXX), chosen by the exercise's
// catalogue, not a rule of the engine.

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

    static RegrasMotor exercicio2019() { return {}; }
    static RegrasMotor exercicio2018() {
        RegrasMotor r;
        r.aparaTexto = true;
        r.compactaComErrosEmDesenvolvimento = true;
        return r;
    }
};
