// SPDX-License-Identifier: MIT
#pragma once

namespace tk {

class Form;

// What a window of the program tells the application it belongs to, and the little it asks
// of it. The application offers it; a window knows nothing more of the application.
class FormHost
{
public:
    // The host of the process's windows; null while there is none.
    static FormHost* current();

    virtual bool isMainForm(const Form* form) const = 0;
    // Asks the program to end once the event being handled is done.
    virtual void Terminate() = 0;
    virtual bool isTerminating() const = 0;

    // A window was shown or made active, was hidden, or is being destroyed.
    virtual void formActivated(Form* form) = 0;
    virtual void formHidden(Form* form) = 0;
    virtual void formDestroyed(Form* form) = 0;

protected:
    FormHost();
    virtual ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;
};

} // namespace tk
