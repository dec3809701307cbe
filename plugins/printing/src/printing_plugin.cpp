/*
 * Publishes SystemDocumentPrinter as the DocumentPrinter service through the registrar it is
 * given.
 */
#include "printing/printing_plugin.h"

#include "plugins/publish_service.h"
#include "system_document_printer.h"

void PrintingPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishService<plugins::DocumentPrinter, plugins::SystemDocumentPrinter>(registrar);
}
