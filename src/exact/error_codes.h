// Numbers of the error messages that term handling raises. They index the
// program's message table, so the values are fixed.
#pragma once
#include <cstdint>

namespace exact {

enum class TermErrorCode : uint8_t {
  None = 0,
  CloseOrOperatorExpected = 2,      // "')' oder Rechenzeichen erwartet"
  OperandMissing = 3,               // "Operand vergessen"
  TooManyCloseBrackets = 4,         // "Klammer ')' zu viel"
  CoefficientPower = 5,             // "Koeffizienten dürfen keine Potenzen sein"
  InvalidCharacter = 6,             // "Unerlaubtes Zeichen"
  CalculationFailed = 7,            // "Fehler beim Berechnen der Werte": no heap left
  DecimalExponent = 8,              // "Exponenten dürfen keine Dezimalzahlen sein"
  ExponentAbove255 = 9,             // "Exponenten dürfen nicht größer als 255 sein"
  ExponentNotPositiveInteger = 10,  // "Exponenten müssen positive ganze Zahlen sein"
  DivisionByZero = 12,              // "Division durch Null ist nicht möglich"
  ComputeValueFailed = 13,          // "Fehler bei BerechneWert"
  NumberOutOfRange = 14,            // "Zahlbereich überschritten"
  MalformedNumber = 15,             // "Fehler in Zahlenangabe"
  TextTooLong = 16,                 // "Zeichenkette zu lang"
};

// The message-table index of a code.
constexpr uint8_t ToByte(TermErrorCode code) { return static_cast<uint8_t>(code); }

}  // namespace exact
