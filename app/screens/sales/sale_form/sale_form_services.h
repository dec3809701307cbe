#pragma once

class ApiService;
class CurrencyProvider;

namespace plugins {
class AudioPlayer;
class DocumentPrinter;
}  // namespace plugins

// What a sale form works with, lent by its host; each outlives the form and its saves.
struct SaleFormServices {
  ApiService& api;
  // The shop's currency symbol; without it the default symbol is shown.
  CurrencyProvider* currency = nullptr;
  // The beep of a scanned item; null where there is no sound.
  plugins::AudioPlayer* audio = nullptr;
  // Where receipts go; without it a receipt asked for is not printed.
  plugins::DocumentPrinter* printer = nullptr;
};
