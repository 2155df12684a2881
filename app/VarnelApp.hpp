#pragma once

// Starts Varnel: the main window runs modally, and when it closes, however
// it closes, the program ends with nothing saved.
class CVarnelApp {
public:
    bool InitInstance();
};
