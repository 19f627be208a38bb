package com.tessavon.jvmtest;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/** Reads the JSON texts the library hands over: objects, arrays, strings, numbers, booleans, null. */
public final class Json {
    private final String text;
    private int at = 0;

    private Json(String text) {
        this.text = text;
    }

    public static Object parse(String text) {
        Json reader = new Json(text);
        Object value = reader.value();
        reader.space();
        if (reader.at != text.length()) throw reader.error("text after the value");
        return value;
    }

    @SuppressWarnings("unchecked")
    public static Map<String, Object> object(String text) {
        Object value = parse(text);
        if (!(value instanceof Map)) throw new IllegalArgumentException("not an object: " + text);
        return (Map<String, Object>) value;
    }

    private IllegalArgumentException error(String what) {
        return new IllegalArgumentException(what + " at " + at + " of " + text);
    }

    private void space() {
        while (at < text.length() && Character.isWhitespace(text.charAt(at))) ++at;
    }

    private Object value() {
        space();
        if (at >= text.length()) throw error("no value");
        char c = text.charAt(at);
        if (c == '{') return members();
        if (c == '[') return elements();
        if (c == '"') return string();
        if (text.startsWith("true", at)) { at += 4; return Boolean.TRUE; }
        if (text.startsWith("false", at)) { at += 5; return Boolean.FALSE; }
        if (text.startsWith("null", at)) { at += 4; return null; }
        int start = at;
        while (at < text.length() && "+-0123456789.eE".indexOf(text.charAt(at)) >= 0) ++at;
        if (start == at) throw error("unexpected character");
        return Double.parseDouble(text.substring(start, at));
    }

    private Map<String, Object> members() {
        Map<String, Object> members = new LinkedHashMap<>();
        ++at;
        space();
        if (text.charAt(at) == '}') { ++at; return members; }
        while (true) {
            space();
            String name = string();
            space();
            if (text.charAt(at++) != ':') throw error("no colon");
            members.put(name, value());
            space();
            char c = text.charAt(at++);
            if (c == '}') return members;
            if (c != ',') throw error("no comma");
        }
    }

    private List<Object> elements() {
        List<Object> elements = new ArrayList<>();
        ++at;
        space();
        if (text.charAt(at) == ']') { ++at; return elements; }
        while (true) {
            elements.add(value());
            space();
            char c = text.charAt(at++);
            if (c == ']') return elements;
            if (c != ',') throw error("no comma");
        }
    }

    private String string() {
        if (text.charAt(at) != '"') throw error("no string");
        ++at;
        StringBuilder out = new StringBuilder();
        while (true) {
            char c = text.charAt(at++);
            if (c == '"') return out.toString();
            if (c != '\\') { out.append(c); continue; }
            char e = text.charAt(at++);
            switch (e) {
                case 'n': out.append('\n'); break;
                case 't': out.append('\t'); break;
                case 'r': out.append('\r'); break;
                case 'b': out.append('\b'); break;
                case 'f': out.append('\f'); break;
                case 'u': out.append((char) Integer.parseInt(text.substring(at, at + 4), 16)); at += 4; break;
                default: out.append(e);
            }
        }
    }
}
