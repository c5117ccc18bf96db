#pragma once
// A record's two JSON functions declared without the JSON library's full header, for headers that
// many files include:
//
//     struct CardSaveData { ... };
//     ENG_JSON_RECORD_DECLARE(CardSaveData)          // in the header
//     ENG_JSON_RECORD_DEFINE(CardSaveData, m_id, …)  // in one source file, with JsonRecord.h
//
// Reading and writing the record (eng::ToJson, eng::FromJson) needs engine/json/JsonRecord.h.

#include <nlohmann/json_fwd.hpp>

#define ENG_JSON_RECORD_DECLARE(Type)                                            \
    void EngJsonWrite(::nlohmann::ordered_json& engJson, const Type& engRecord); \
    void EngJsonRead(const ::nlohmann::ordered_json& engJson, Type& engRecord);
