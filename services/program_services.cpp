/*
 * Holds the one ProgramServices record and, while no resource module is set, falls back to the
 * running executable.
 */
#include "services/program_services.h"

#include "platform/ui/resource.h"

ProgramServices& TheProgram() {
  static ProgramServices services;
  return services;
}


HINSTANCE ProgramResources() {
  const HINSTANCE resources = TheProgram().resources;
  return resources ? resources : GetModuleHandle(nullptr);
}
