package com.tessavon.configuration;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * One key-value store kept as a properties file in the data folder, as the
 * platform's preferences are: read once, kept in memory, and written whole
 * on every change, so that a second VM reads what the first one stored.
 * Properties files escape every character they cannot hold, so any Java
 * string (a lone surrogate too) comes back as it was stored.
 */
final class PreferenceFile {
    private final String name;
    private Properties properties;

    PreferenceFile(String name) {
        this.name = name;
    }

    private Path path() {
        return Paths.get(com.tessavon.jvmtest.JavaSide.dataFolder, name);
    }

    synchronized String get(String key) {
        return load().getProperty(key);
    }

    synchronized void set(String key, String value) {
        Properties properties = load();
        if (java.util.Objects.equals(properties.getProperty(key), value)) return;
        if (value == null) {
            properties.remove(key);
        } else {
            properties.setProperty(key, value);
        }
        Path target = path();
        Path temporary = Paths.get(target + ".tmp");
        try (OutputStream out = Files.newOutputStream(temporary)) {
            properties.store(out, null);
        } catch (IOException e) {
            throw new IllegalStateException("cannot write " + temporary, e);
        }
        try {
            Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            throw new IllegalStateException("cannot replace " + target, e);
        }
    }

    private Properties load() {
        if (properties != null) return properties;
        properties = new Properties();
        Path file = path();
        if (!Files.exists(file)) return properties;
        try (InputStream in = Files.newInputStream(file)) {
            properties.load(in);
        } catch (IOException e) {
            throw new IllegalStateException("cannot read " + file, e);
        }
        return properties;
    }
}
