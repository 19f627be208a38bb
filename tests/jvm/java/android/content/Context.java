package android.content;

/** Stands in for the platform's context: the library only passes it back to the stores. */
public class Context {
}
