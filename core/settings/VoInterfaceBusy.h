// Whether the interface is busy is the application window's to say (the settings know the window, not
// its kind): the view toolkit installs the question that VoGlobals::IsInterfaceBusy asks.
#pragma once

class VOAppWindow;

using VoInterfaceBusyQuery = bool (*)(const VOAppWindow& window);

void SetInterfaceBusyQuery(VoInterfaceBusyQuery query);
