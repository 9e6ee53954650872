#include "framework/target/window_procedure_qt.h"

#include <map>

#include "platform/windows/window_qt.h"

namespace {

std::map<std::string, TWindowProcedure*>& Procedures() {
  static std::map<std::string, TWindowProcedure*> procedures;
  return procedures;
}

bool DispatchToProcedure(TQtNativeWindow* window, QEvent* event) {
  TWindowProcedure* procedure = WindowProcedureFor(window->WindowClass());
  return procedure != nullptr && procedure->Event(window, event);
}

}  // namespace

void SetWindowProcedure(const std::string& className, TWindowProcedure* procedure) {
  auto& procedures = Procedures();
  if (procedure != nullptr) {
    procedures[className] = procedure;
  } else {
    procedures.erase(className);
  }
  SetQtWindowEventHook(procedures.empty() ? nullptr : &DispatchToProcedure);
}

TWindowProcedure* WindowProcedureFor(const std::string& className) {
  auto& procedures = Procedures();
  auto it = procedures.find(className);
  return it == procedures.end() ? nullptr : it->second;
}
