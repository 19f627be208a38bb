#pragma once
#include <jni.h>

// The native methods of the Java driver "com.tessavon.quazzle2.migration.AppMigratorWrapper",
// one per migration step. Each writes its start and end line to the Android
// log (priority error, tag "AppMigrator_Android") around its step; nothing
// is thrown back to the caller.
extern "C" {
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo48(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo51(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo59(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo60(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo70(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo80(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo100(JNIEnv* env,
                                                                                               jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo102(JNIEnv* env,
                                                                                               jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo106(JNIEnv* env,
                                                                                               jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo130(JNIEnv* env,
                                                                                               jclass clazz);
}
