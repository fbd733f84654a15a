// SPDX-License-Identifier: GPL-3.0-or-later
#include "tts/char_names.h"

#include <array>
#include <string>
#include <utility>

#include "text/cp1252.h"

namespace celunova::tts {
namespace {

// Characters and names as written (UTF-8); lower-case letters and the
// codes 224..255 borrow the name of the character 32 below them.
constexpr std::pair<const char*, const char*> kNames[] = {
    {" ", "espaço"},
    {"!", "exclamação"},
    {"\"", "aspas"},
    {"#", "sustenido"},
    {"$", "cifrão"},
    {"%", "porcento"},
    {"&", "é comercial"},
    {"'", "apóstrofo"},
    {"(", "abre parênteses"},
    {")", "fecha parênteses"},
    {"*", "asterisco"},
    {"+", "mais"},
    {",", "vírgula"},
    {"-", "traço"},
    {".", "ponto"},
    {"/", "barra"},
    {"0", "zéro"},
    {"1", "um"},
    {"2", "dois"},
    {"3", "três"},
    {"4", "quatro"},
    {"5", "cinco"},
    {"6", "seis"},
    {"7", "séte"},
    {"8", "oito"},
    {"9", "nóve"},
    {":", "dois pontos"},
    {";", "ponto e vírgula"},
    {"<", "menor que"},
    {"=", "igual"},
    {">", "maior que"},
    {"?", "interrogação"},
    {"@", "arrôba"},
    {"A", "a"},
    {"B", "bê"},
    {"C", "sê"},
    {"D", "dê"},
    {"E", "é"},
    {"F", "éfe"},
    {"G", "jê"},
    {"H", "agá"},
    {"I", "i"},
    {"J", "jóta"},
    {"K", "cá"},
    {"L", "éle"},
    {"M", "ême"},
    {"N", "êne"},
    {"O", "ó"},
    {"P", "pê"},
    {"Q", "quê"},
    {"R", "érre"},
    {"S", "ésse"},
    {"T", "tê"},
    {"U", "u"},
    {"V", "vê"},
    {"W", "dábliu"},
    {"X", "xis"},
    {"Y", "ípsilon"},
    {"Z", "zê"},
    {"[", "abre colchete"},
    {"\\", "raiz"},
    {"]", "fecha colchete"},
    {"^", "circunflexo"},
    {"_", "sublinhado"},
    {"`", "crase"},
    {"{", "abre chave"},
    {"|", "barra vertical"},
    {"}", "fecha chave"},
    {"~", "til"},
    {"¡", "exclamação reversa"},
    {"¢", "centavos de dólar"},
    {"£", "libras"},
    {"¤", "símbolo de moeda"},
    {"¥", "iene"},
    {"¦", "barra interrompida"},
    {"§", "parágrafo"},
    {"¨", "trema"},
    {"©", "copyright"},
    {"ª", "ordinal feminino"},
    {"«", "Aspas esquerdas"},
    {"¬", "negação"},
    {"\u00AD", "hífen"},
    {"®", "Marca registrada"},
    {"¯", "mácron"},
    {"°", "grau"},
    {"±", "mais ou menos"},
    {"²", "elevado ao quadrado"},
    {"³", "elevado ao cubo"},
    {"´", "acento agudo"},
    {"µ", "mi"},
    {"¶", "pi"},
    {"·", "ponto no meio"},
    {"¸", "cedilha"},
    {"¹", "expoente um"},
    {"º", "ordinal masculino"},
    {"»", "aspas direitas"},
    {"¼", "um quarto"},
    {"½", "um meio"},
    {"¾", "três quartos"},
    {"¿", "interrogação reversa"},
    {"À", "A grave"},
    {"Á", "A agudo"},
    {"Â", "A circunflexo"},
    {"Ã", "A com til"},
    {"Ä", "A com trema"},
    {"Å", "A bola"},
    {"Æ", "A É"},
    {"Ç", "Cê cedilha"},
    {"È", "É grave"},
    {"É", "É agudo"},
    {"Ê", "É circunflexo"},
    {"Ë", "É com trema"},
    {"Ì", "I grave"},
    {"Í", "I agudo"},
    {"Î", "I circunflexo"},
    {"Ï", "I com trema"},
    {"Ð", "Dê cortado"},
    {"Ñ", "N com til"},
    {"Ò", "Ó grave"},
    {"Ó", "Ó agudo"},
    {"Ô", "Ó circunflexo"},
    {"Õ", "Ó com til"},
    {"Ö", "Ó tremado"},
    {"×", "vezes"},
    {"Ø", "Ó cortado"},
    {"Ù", "U grave"},
    {"Ú", "U agudo"},
    {"Û", "U circunflexo"},
    {"Ü", "U com trema"},
};

// Builds the 256 names in cp1252, indexed by byte. Codes that have no row and borrow from none,
// such as the control characters, keep an empty name.
std::array<std::string, 256> makeNameTable() {
  std::array<std::string, 256> names;
  for (const auto& [character, name] : kNames) {
    // Each character of the list becomes one byte, used as the index: "Ç" is two bytes in UTF-8
    // but 0xC7 here, slot 199. A character added to the list must exist in cp1252; otherwise it
    // turns into '?' and overwrites that sign's name. The cast keeps high bytes from becoming
    // negative indexes.
    const auto code = static_cast<unsigned char>(utf8ToCp1252(character)[0]);
    names[code] = utf8ToCp1252(name);
  }
  // Runs after the list is stored, since it copies from the capitals: 'b' (98) takes "bê" from 'B'
  // (66). A row for a small letter in the list would be overwritten here.
  for (int c = 'a'; c <= 'z'; ++c)
    names[c] = names[c - 32];
  // 231 (ç) takes "Cê cedilha" from 199 (Ç). The counter is an int because an unsigned char could
  // never pass 255 to end the loop.
  for (int c = 224; c <= 255; ++c)
    names[c] = names[c - 32];
  return names;
}

}  // namespace

// The view points into a table that lives until the program ends, so callers may keep it.
std::string_view charName(char c) {
  // Built once, on the first call; later calls only index it.
  static const std::array<std::string, 256> kTable = makeNameTable();
  // Where char is signed, 0xE7 arrives as -25; the cast restores 231 before indexing.
  return kTable[static_cast<unsigned char>(c)];
}

}  // namespace celunova::tts
