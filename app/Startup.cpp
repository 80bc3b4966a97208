// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "app/Unit2.h"
#include "assets/ProgramIcon.h"
#include "quiz/Forms.h"
#include "quiz/Title.h"
#include "quiz/Unit1.h"
#include "quiz/Unit10.h"
#include "quiz/Unit11.h"
#include "quiz/Unit12.h"
#include "quiz/Unit13.h"
#include "quiz/Unit4.h"
#include "quiz/Unit5.h"
#include "quiz/Unit6.h"
#include "quiz/Unit7.h"
#include "quiz/Unit8.h"
#include "quiz/Unit9.h"
#include "results/Unit15.h"

// Sets the title and icon before any window exists, then pairs each window class with the variable
// through which other code reaches that window. The application object must be constructed before
// the call. Both main() and the decode benchmark call this, so they work on the same windows; the
// benchmark uses Form1 and Form15 straight afterwards.
void createProgramWindows(tk::Application& application)
{
    application.setTitle(Title);
    application.setIcon(assets::programIcon());
    application.CreateForm<TForm1>(Form1);
    application.CreateForm<TAboutBox>(AboutBox);
    application.CreateForm<TForm3>(Form3);
    application.CreateForm<TForm4>(Form4);
    application.CreateForm<TForm5>(Form5);
    application.CreateForm<TForm6>(Form6);
    application.CreateForm<TForm7>(Form7);
    application.CreateForm<TForm8>(Form8);
    application.CreateForm<TForm9>(Form9);
    application.CreateForm<TForm10>(Form10);
    application.CreateForm<TForm11>(Form11);
    application.CreateForm<TForm12>(Form12);
    application.CreateForm<TForm13>(Form13);
    // The decode benchmark expects this window to be active once the question chain has been
    // answered.
    application.CreateForm<TForm15>(Form15);
}
